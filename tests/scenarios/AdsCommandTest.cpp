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
  // Replies without an object as value, such as a bare ok, an error or a preference's value, go
  // back unchanged. This lets one loop compare `ads` answers and the replies of other commands
  // alike.
  if (!reply.contains("value") || !reply["value"].is_object()) return reply;
  // A copy is trimmed, so the caller's reply keeps the parts erased here.
  json part = reply;
  json& value = part["value"];
  for (const char* key :
       {"resumeFromAds", "controller", "secondNetwork", "appOpen", "network", "review"})
    value.erase(key);
  return part;
}

// The first run sends one command per case and compares reply by reply. The second opens the same
// directory, so what it reads first is what the first run stored.
TEST(AdsCommand, TheNetworkModeIsSetByNameAndKeptAcrossRuns) {
  const char* ok = R"({"ok":true})";
  // Builds the trimmed answer for a mode. Both sides are compared as parsed JSON, so the order of
  // the keys here does not matter.
  auto state = [](const char* mode) {
    return std::string(R"({"ok":true,"value":{"mode":")") + mode +
           R"(","showing":false,"raised":[],"rewardedAdButtonClicked":false}})";
  };
  // Order matters: each `ads` reads the mode left by the lines before it. After the two refused
  // commands it must still say cancel.
  struct Case {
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
  // One reply per case and one for `quit`. It is an ASSERT because the loop below indexes the
  // replies, and a run that ended early would be read past its end.
  ASSERT_EQ(run.replies.size(), std::size(cases) + 1) << run.stderrText;
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(RewardedPart(run.replies[i]), json::parse(cases[i].reply)) << cases[i].line;

  GameRun next = RunGameScript(dir.path(),
                               "ads\n"
                               "ads offline\n"
                               "pref set adsMode string sometimes\n"
                               "ads\n");
  // Four commands and no `quit`: the script simply ends. Replies 1 and 2, to `ads offline` and
  // `pref set`, are covered by this count alone.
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
  std::vector<std::string> out;
  // The answer must hold `network` and `log`: indexing a const json object with a missing key is
  // not a checked error. A `from` at or past the end gives an empty list.
  const json& log = ads["network"]["log"];
  for (size_t i = from; i < log.size(); ++i) out.push_back(log[i]["what"]);
  return out;
}

int Count(const std::vector<std::string>& log, const std::string& what) {
  // Entries match as whole strings, so "skipped interstitial (paced)" does not add to the count of
  // "show interstitial". The cast gives a signed number to compare with plain int literals.
  return static_cast<int>(std::count(log.begin(), log.end(), what));
}

// One long session, photographed by labelled `ads` answers. The first interstitial request comes
// after 11 seconds and is shown, the second about 5 seconds later and is paced out. The last,
// after another 11, starts the failing loads set up by `ads loadfail 7`.
TEST(AdsCommand, PacingRetriesAndTheAppOpenRuleAsATesterSeesThem) {
  TempDir dir;
  // The first run remembers the player's agreement; the guided run of a fresh store shows no
  // paced interstitials of its own, so only the script's requests count.
  PlayLabelled(dir.path(), "pref set adsConsent int 1\nquit\n");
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
  // The agreement was stored by the run before this one, so seeing it here also shows that it
  // survives a restart.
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

  // The log's length at the earlier snapshot is the starting offset, so the app-open advertisement
  // already shown after the first pause is not counted again.
  std::vector<std::string> aged = LogFrom(r["aged"], r["after pause"]["network"]["log"].size());
  EXPECT_EQ(Count(aged, "show app-open"), 0);
  EXPECT_EQ(Count(aged, "app-open too old, not shown"), 1);
  EXPECT_EQ(Count(aged, "loaded app-open"), 1) << "a new one is loaded instead";
  // This counter runs over the whole session: still 1 means the aged advertisement added nothing
  // to the one shown after the first pause.
  EXPECT_EQ(r["aged"]["appOpen"]["shown"], 1);

  std::vector<double> waits;
  // The schedule also holds entries that do not follow a failure; the filter leaves the retry
  // waits. Iterating by reference is fine because `r` is a named local that outlives the loop.
  for (const json& s : r["retried"]["controller"]["interstitialSchedule"])
    if (s["afterFailure"] == true) waits.push_back(s["seconds"]);
  // Seven failed loads give seven waits, doubling from 2 and held at 64. Together they take 190
  // seconds, which is why the script waits 200 before the `retried` snapshot. Raising the number
  // of failures needs a longer wait too.
  EXPECT_THAT(waits, ::testing::ElementsAre(2, 4, 8, 16, 32, 64, 64));
  EXPECT_EQ(r["retried"]["controller"]["interstitialRetry"], 0);
  EXPECT_THAT(r["retried"]["network"]["ready"], ::testing::Contains("interstitial"));
}

// A store of a player who agreed to the advertisements, after the guided run, with 100$.
std::string AgreedStore(const TempDir& dir) {
  // This plays a whole run to fill the store and then returns the opening lines of the next
  // script. As callers use it inside the argument of PlayLabelled, that first run has ended before
  // the second starts on the same directory.
  PlayLabelled(dir.path(),
               "pref set adsConsent int 1\n"
               "pref set tutsDone int 1\n"
               "pref set PREF_MONEY_COUNT float 100\n"
               "quit\n");
  return "scene GamePlay\n"
         "wait 2\n";
}

TEST(AdsCommand, AnAppOpenAdvertisementOverTheStarPromptLeavesTheGameHeld) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), AgreedStore(dir) +
                                        "pref set RATE_KEY int 1\n"
                                        "ads stars\n"
                                        "frames 1\n"
                                        "pause\n"
                                        "resume\n"
                                        "frames 3\n"
                                        "ads => shown\n"
                                        "state => behind the prompt\n"
                                        "quit\n");
  // Without this check the next one could pass with no advertisement shown at all, since the
  // prompt alone holds the game.
  EXPECT_EQ(r["shown"]["appOpen"]["shown"], 1);
  EXPECT_EQ(r["behind the prompt"]["state"]["timeScale"], 0);
}

TEST(AdsCommand, AWatchedVideoHoldsTheGameAndTheNextRealReturnGetsItsAppOpenAdvertisement) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), AgreedStore(dir) +
                                        "press moneyPanel\n"
                                        "press CashReward\n"
                                        "state => during the video\n"
                                        "wait 1\n"
                                        "state => after the video\n"
                                        "pause\n"
                                        "resume\n"
                                        "frames 3\n"
                                        "ads => back\n"
                                        "quit\n");
  EXPECT_EQ(r["during the video"]["state"]["timeScale"], 0);
  EXPECT_EQ(r["after the video"]["state"]["timeScale"], 1);
  // The 100 from the store plus 50 for the video.
  EXPECT_EQ(r["after the video"]["state"]["money"], 150);
  EXPECT_EQ(r["back"]["resumeFromAds"], false);
  // One, not two: coming back from the video brought no app-open advertisement, while the pause
  // after it did. A flag left raised by the video would have swallowed this one.
  EXPECT_EQ(r["back"]["appOpen"]["shown"], 1);
}

TEST(AdsCommand, AScriptThatLoadsTheStoreAtOnceGetsTheGameOneThatWaitsAFrameGets) {
  for (const char* first : {"scene GamePlay\n", "frames 1\nscene GamePlay\n"}) {
    // A fresh directory per pass, so the second script does not start with the money earned by the
    // first.
    TempDir dir;
    PlayLabelled(dir.path(), "pref set tutsDone int 1\nquit\n");
    auto r = PlayLabelled(dir.path(), std::string(first) +
                                          "wait 2\n"
                                          "press moneyPanel\n"
                                          "press CashReward\n"
                                          "wait 1\n"
                                          "state => paid\n"
                                          "quit\n");
    EXPECT_EQ(r["paid"]["state"]["money"], 150) << first;
  }
}

TEST(AdsCommand, OnlyALoadedVideoPaysAndFailedLoadsRetryInOneChain) {
  TempDir dir;
  // The wait outlasts the video, so the next press is a new offer and not a second press on the
  // same one.
  std::string offer = "press CashReward\nwait 1.5\n";
  auto r = PlayLabelled(dir.path(), AgreedStore(dir) +
                                        "ads loadfail 40\n"
                                        "press moneyPanel\n" +
                                        offer + offer + offer +
                                        "state => after three offers\n"
                                        "ads => at once\n"
                                        "wait 130\n"
                                        "ads => later\n"
                                        "quit\n");
  // The video loaded at the start pays once; every load after it fails.
  EXPECT_EQ(r["after three offers"]["state"]["money"], 150);
  // Counting starts after the three offers, so it covers the 130 seconds of waiting and not the
  // loads the offers caused.
  std::vector<std::string> log = LogFrom(r["later"], r["at once"]["network"]["log"].size());
  // One chain waiting 2, 4, 8, 16, 32 and 64 seconds between its loads.
  EXPECT_LE(Count(log, "load rewarded (personalised)"), 6);
  // The waits add up to 126 seconds, so one chain fits six loads into 130 at most, or five if its
  // first retry came before the snapshot. A second chain alongside would go over the upper bound,
  // and a chain that gave up would fall below the lower.
  EXPECT_GE(Count(log, "load rewarded (personalised)"), 5);
}

TEST(AdsCommand, OutOfRangeNumbersAreRefusedAndChangeNothing) {
  // 1e308 and 12345678.9 are finite numbers and still refused, so the age has an upper limit
  // besides the check for inf and nan.
  const struct {
    const char* line;
    bool ok;
  } cases[] = {
      {"ads loadfail 3", true},   {"ads loadfail 0", true},    {"ads loadfail 3000000000", false},
      {"ads loadfail -1", false}, {"ads loadfail 1.5", false}, {"ads loadfail inf", false},
      {"ads age 4.01", true},     {"ads age 0", true},         {"ads age inf", false},
      {"ads age nan", false},     {"ads age 1e308", false},    {"ads age 12345678.9", false},
      {"ads age -2", false},
  };
  std::string script = "scene GamePlay\nframes 2\n";
  for (const auto& c : cases) script += std::string(c.line) + "\nads\n";
  TempDir dir;
  GameRun run = RunGameScript(dir.path(), script + "quit\n");
  // Two replies for the opening lines, two per case (the command and the `ads` after it) and one
  // for `quit`.
  ASSERT_EQ(run.replies.size(), 2 + 2 * std::size(cases) + 1) << run.stderrText;
  int failLoads = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Case 0 has its reply at index 2 and its `ads` at 3, case 1 at 4 and 5, and so on.
    const json& reply = run.replies[2 + 2 * i];
    EXPECT_EQ(reply["ok"], cases[i].ok) << cases[i].line << ": " << reply;
    if (!cases[i].ok) {
      EXPECT_TRUE(reply.contains("error")) << cases[i].line;
    }
    const json& ads = run.replies[3 + 2 * i]["value"];
    // The expected count moves only on an accepted `loadfail`: 3, then 0, then unchanged to the
    // end. The prefix with its space is 13 characters long. Testing `ok` first also keeps
    // std::stoi from throwing on "inf" or 3000000000.
    if (std::string(cases[i].line).rfind("ads loadfail", 0) == 0 && cases[i].ok)
      failLoads = std::stoi(std::string(cases[i].line).substr(13));
    EXPECT_EQ(ads["network"]["failLoads"], failLoads) << cases[i].line;
  }
}

// Follows the prompt from opening to the review sheet, then ends with `kill` in place of `quit`,
// so the second run sees just what was already on disk.
TEST(AdsCommand, RatingFromTheFourthStarIsSavedAtOnceAndTheReviewSheetKeepsItsAnswer) {
  TempDir dir;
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
  EXPECT_EQ(r["open"]["state"]["timeScale"], 0);
  EXPECT_EQ(r["final panel"], true);
  EXPECT_EQ(r["closed"]["state"]["timeScale"], 1);
  // The whole object is compared, so a second flow or an early answer fails too.
  EXPECT_EQ(r["sheet"]["review"], json::parse(R"({"flows":1,"open":true,"answers":[]})"));
  EXPECT_EQ(r["sheet"]["network"]["paused"], true) << "the game is behind the sheet";
  // Still one flow: submitting closes the sheet and records the star pressed, 5, without opening
  // another.
  EXPECT_EQ(r["reviewed"]["review"], json::parse(R"({"flows":1,"open":false,"answers":[5]})"));
  EXPECT_EQ(r["reviewed"]["network"]["paused"], false);
  auto next = PlayLabelled(dir.path(), "pref get RATE_KEY => rate key\nquit\n");
  EXPECT_EQ(next["rate key"], 0) << "written before the kill";
}

}  // namespace
}  // namespace cs::test
