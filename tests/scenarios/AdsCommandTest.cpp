// The script driver's `ads` command: how the local advertisement network answers rewarded
// requests, kept in the settings store, and what the rewarded offers are waiting for.
#include <gmock/gmock.h>

#include <algorithm>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// The rewarded side of an `ads` answer: the mode, the video on screen and the raised flags.
json RewardedPart(const json& reply) {
  // Plain ok answers and errors have no value object and are compared whole.
  if (!reply.contains("value") || !reply["value"].is_object()) return reply;
  json part = reply;
  json& value = part["value"];
  // Named fields are removed instead of the wanted ones being picked, so a field that is not
  // listed here still has to match. Erasing a key that is absent does nothing.
  for (const char* key :
       {"resumeFromAds", "controller", "secondNetwork", "appOpen", "network", "review"})
    value.erase(key);
  return part;
}

TEST(AdsCommand, TheNetworkModeIsSetByNameAndKeptAcrossRuns) {
  const char* ok = R"({"ok":true})";
  // Builds the full expected answer for a mode. Both sides are compared as parsed JSON, so the
  // order of the keys does not matter.
  auto state = [](const char* mode) {
    return std::string(R"({"ok":true,"value":{"mode":")") + mode +
           R"(","showing":false,"raised":[],"rewardedAdButtonClicked":false}})";
  };
  struct Case {
    // Each entry pairs a script line with the reply expected at the same position. Both refused
    // commands are followed by an "ads" that has to report "cancel" still, so an error changes
    // nothing.
    std::string line, reply;
  } cases[] = {
      {"scene GamePlay", ok},
      {"frames 1", ok},
      {"ads", state("fill")},
      {"ads cancel", ok},
      {"ads", state("cancel")},
      {"pref get adsMode", R"({"ok":true,"value":"cancel"})"},
      {"ads sometimes",
       R"({"ok":false,"error":"unknown advertisement mode 'sometimes': fill, nofill, cancel or offline"})"},
      {"ads fill nofill",
       R"({"ok":false,"error":"usage: ads [fill|nofill|cancel|offline | loadfail N | showfail | age HOURS | interstitial | close | banner on|off | stars]"})"},
      {"ads", state("cancel")},
      // The video's stand-in is hidden until a video plays, and its close button with it.
      {"active rewardedVideo", R"({"ok":true,"value":false})"},
  };
  std::string script;
  for (const Case& c : cases) script += c.line + "\n";
  TempDir dir;
  GameRun run = RunGameScript(dir.path(), script + "quit\n");
  // The extra reply belongs to "quit". The check stops the test on a mismatch because the loop
  // below indexes the replies by case.
  ASSERT_EQ(run.replies.size(), std::size(cases) + 1) << run.stderrText;
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(RewardedPart(run.replies[i]), json::parse(cases[i].reply)) << cases[i].line;

  // A second process on the same directory, so its first answer can only come from the stored
  // setting. The later "pref set" writes the store directly, past the name check that "ads
  // sometimes" ran into, and the last "ads" has to cope with what it finds there.
  GameRun next = RunGameScript(dir.path(),
                               "ads\n"
                               "ads offline\n"
                               "pref set adsMode string sometimes\n"
                               "ads\n");
  ASSERT_EQ(next.replies.size(), 4u) << next.stderrText;
  EXPECT_EQ(RewardedPart(next.replies[0]), json::parse(state("cancel")));
  // A stored name that is not a mode counts as fill, and the log says so.
  EXPECT_EQ(RewardedPart(next.replies[3]), json::parse(state("fill")));
  EXPECT_THAT(next.stderrText, ::testing::HasSubstr("Advertisement mode 'sometimes'"));
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

// What the `ads` answer's log holds, in order, from the entry at `from` on.
std::vector<std::string> LogFrom(const json& ads, size_t from = 0) {
  // A start at or past the end of the log gives an empty list.
  std::vector<std::string> out;
  const json& log = ads["network"]["log"];
  for (size_t i = from; i < log.size(); ++i) out.push_back(log[i]["what"]);
  return out;
}

// Matches whole entries only, so "show interstitial" does not count "skipped interstitial
// (paced)".
int Count(const std::vector<std::string>& log, const std::string& what) {
  return static_cast<int>(std::count(log.begin(), log.end(), what));
}

TEST(AdsCommand, PacingRetriesAndTheAppOpenRuleAsATesterSeesThem) {
  TempDir dir;
  // The first run remembers the player's agreement; the guided run of a fresh store shows no
  // paced interstitials of its own, so only the script's requests count.
  PlayLabelled(dir.path(), "pref set adsConsent int 1\nquit\n");
  // A line ending in "=> name" stores its answer in r under that name. The first interstitial is
  // asked for after 11 seconds and shown; the second comes about 5 seconds later and is held back.
  // The "loadfail 7" makes the next seven loads fail, which starts the retries read at the end.
  auto r = PlayLabelled(dir.path(),
                        "ads => start\n"
                        "wait 11\n"
                        "ads interstitial\n"
                        "frames 2\n"
                        "wait 5\n"
                        "ads interstitial\n"
                        "ads => paced\n"
                        // Back from the interstitial's screen: no app-open advertisement.
                        "ads => after interstitial\n"
                        "pause\n"
                        "resume\n"
                        "frames 3\n"
                        "ads => after pause\n"
                        "ads age 4.01\n"
                        "pause\n"
                        "resume\n"
                        "frames 3\n"
                        "ads => aged\n"
                        "ads loadfail 7\n"
                        "wait 11\n"
                        "ads interstitial\n"
                        "wait 200\n"
                        "ads => retried\n"
                        "quit\n");
  // Comes from the preference written by the first run, as this script never sets it.
  EXPECT_EQ(r["start"]["network"]["consent"], true);
  EXPECT_EQ(r["start"]["network"]["doNotSell"], "false");
  EXPECT_EQ(r["start"]["secondNetwork"]["initialised"], true);
  EXPECT_EQ(r["start"]["appOpen"]["available"], true);

  std::vector<std::string> paced = LogFrom(r["paced"]);
  EXPECT_EQ(Count(paced, "show interstitial"), 1);
  EXPECT_EQ(Count(paced, "skipped interstitial (paced)"), 1);
  EXPECT_EQ(Count(paced, "show app-open"), 0) << "returning from the interstitial";

  EXPECT_EQ(r["after pause"]["appOpen"]["shown"], 1) << "returning from a pause";
  EXPECT_EQ(r["after pause"]["resumeFromAds"], false);

  // Starts where the log ended at "after pause", so the app-open advertisement shown then is not
  // counted again. This relies on the log only growing at its end.
  std::vector<std::string> aged = LogFrom(r["aged"], r["after pause"]["network"]["log"].size());
  EXPECT_EQ(Count(aged, "show app-open"), 0);
  EXPECT_EQ(Count(aged, "app-open too old, not shown"), 1);
  EXPECT_EQ(Count(aged, "loaded app-open"), 1) << "a new one is loaded instead";
  // Still the one from the earlier pause: the return with an aged advertisement added none.
  EXPECT_EQ(r["aged"]["appOpen"]["shown"], 1);

  std::vector<double> waits;
  // The schedule also lists loads that did not follow a failure; only the retries are wanted here.
  for (const json& s : r["retried"]["controller"]["interstitialSchedule"])
    if (s["afterFailure"] == true) waits.push_back(s["seconds"]);
  // The wait doubles from 2 seconds and stops growing at 64. Seven failures add up to
  // 2+4+8+16+32+64+64 = 190 seconds, which fits in the script's "wait 200".
  EXPECT_THAT(waits, ::testing::ElementsAre(2, 4, 8, 16, 32, 64, 64));
  // The eighth load succeeds and sets the counter back to zero, so a later failure would start
  // from the short wait again.
  EXPECT_EQ(r["retried"]["controller"]["interstitialRetry"], 0);
  EXPECT_THAT(r["retried"]["network"]["ready"], ::testing::Contains("interstitial"));
}

TEST(AdsCommand, RatingFromTheFourthStarIsSavedAtOnceAndTheReviewSheetKeepsItsAnswer) {
  TempDir dir;
  // The script rates twice: four stars on the game's own panel, then five on the review sheet that
  // opens after it. It ends with "kill" and not "quit", so nothing can depend on an orderly
  // shutdown to be saved.
  auto r = PlayLabelled(dir.path(),
                        "scene GamePlay\n"
                        "frames 2\n"
                        "ads stars\n"
                        "frames 1\n"
                        "state => open\n"
                        "press 4\n"
                        "active finalPanel => final panel\n"
                        "press rateButton\n"
                        "frames 1\n"
                        "state => closed\n"
                        "frames 10\n"
                        "ads => sheet\n"
                        "press reviewStar5\n"
                        "press reviewSubmit\n"
                        "frames 2\n"
                        "ads => reviewed\n"
                        "kill\n");
  // The game's clock stands still while the star panel is open and runs again once it is closed.
  EXPECT_EQ(r["open"]["state"]["timeScale"], 0);
  EXPECT_EQ(r["final panel"], true);
  EXPECT_EQ(r["closed"]["state"]["timeScale"], 1);
  // One review has been started and is waiting: the sheet is open and no answer is recorded yet.
  EXPECT_EQ(r["sheet"]["review"], json::parse(R"({"flows":1,"open":true,"answers":[]})"));
  EXPECT_EQ(r["sheet"]["network"]["paused"], true) << "the game is behind the sheet";
  // The answer is the 5 pressed on the sheet, not the 4 given on the panel, and submitting it
  // closes the sheet without starting another review.
  EXPECT_EQ(r["reviewed"]["review"], json::parse(R"({"flows":1,"open":false,"answers":[5]})"));
  EXPECT_EQ(r["reviewed"]["network"]["paused"], false);
  // A new process on the same directory, so it sees only what had reached the disk when the first
  // one was killed.
  auto next = PlayLabelled(dir.path(), "pref get RATE_KEY => rate key\nquit\n");
  EXPECT_EQ(next["rate key"], 0) << "written before the kill";
}

}  // namespace
}  // namespace cs::test
