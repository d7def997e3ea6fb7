// A store day played through the script driver: the clock through an hour, night at 21:00, the
// day's end and its summary, the next morning, and the day kept in the history across a restart.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// The clock text is read after each single frame, so a late rollover that showed 07:60 for even
// one frame before 08:00 would be caught.
TEST(StoreDayScenario, AnHourOfFramesNeverShowsSixtyMinutes) {
  TempDir dir;
  std::string script = "pref set tutsDone int 1\nscene GamePlay\nframes 1\nclock 7 0\n";
  // Sixty frames move the clock by about a minute, so 61 * 60 = 3660 frames from 07:00 end near
  // 08:01. The extra minute makes sure the run gets past the change of hour instead of stopping
  // just short of it.
  const int frames = 61 * 60;
  for (int i = 0; i < frames; ++i) script += "frames 1\ntext clock\n";
  GameRun run = RunGameScript(dir.path(), script);
  // One reply per script line: four for the set-up and two per frame, 4 + 2 * 3660 = 7324. It is
  // asserted first because the loop finds the clock texts by position alone.
  ASSERT_EQ(run.replies.size(), 4u + 2 * frames) << run.stderrText;
  std::string last;
  // Replies 0 to 3 belong to the set-up and 4 to the first `frames 1`, so the clock texts are at
  // the odd positions from 5.
  for (size_t i = 5; i < run.replies.size(); i += 2) {
    last = run.replies[i]["value"].get<std::string>();
    ASSERT_THAT(last, ::testing::Not(::testing::EndsWith(":60"))) << "reply " << i;
  }
  // Shows that the clock really ran through the hour, as one stuck at 07:00 would pass the loop.
  // 08:00 is accepted too, since the last minute may not be complete at the final frame.
  EXPECT_THAT(last, ::testing::AnyOf("08:00", "08:01"));
}

// Replies are read by position, counted from 0 as the marks beside the script show, so a line
// added or removed shifts every index after it. Both counters are set before nightfall to make the
// summary's sums known: 95.5 taken less 120 spent is -24.5.
TEST(StoreDayScenario, NightTheSummaryAndTheNextDaySurviveARestart) {
  TempDir dir;
  GameRun first = RunGameScript(dir.path(),
                                "pref set tutsDone int 1\n"
                                "scene GamePlay\n"
                                "frames 1\n"
                                "pref set amountused float 120\n"
                                "pref set productsselling float 95.5\n"
                                "clock 20 59\n"
                                "wait 2\n"
                                "state\n"                 // 7
                                "active dayEndButton\n"   // 8
                                "press dayEndButton\n"    // 9
                                "text loss\n"             // 10
                                "text profit\n"           // 11
                                "text amountSpend\n"      // 12
                                "text productSelling\n"   // 13
                                "press dayEndButton\n"    // 14
                                "press DayEndContinue\n"  // 15
                                "press DayEndContinue\n"  // 16
                                "frames 1\n"
                                "state\n"                // 18
                                "pref get amountused\n"  // 19
                                "pref get productsselling\n"
                                "days\n"  // 21
                                "quit\n");
  ASSERT_EQ(first.replies.size(), 23u) << first.stderrText;
  const json& night = first.replies[7]["state"];
  EXPECT_EQ(night["clock"], "21:00");
  EXPECT_EQ(night["night"], true);
  EXPECT_EQ(night["information"], "end your day! no customer will come at night");
  EXPECT_EQ(first.replies[8]["value"], true);
  EXPECT_EQ(first.replies[9], json::parse(R"({"ok":true})"));
  // The summary splits the result into two unsigned texts: -24.5 reads as a loss of 24.5 and a
  // profit of 0. The history entry keeps it as one signed number.
  EXPECT_EQ(first.replies[10]["value"], "24.5");
  EXPECT_EQ(first.replies[11]["value"], "0");
  EXPECT_EQ(first.replies[12]["value"], "120");
  EXPECT_EQ(first.replies[13]["value"], "95.5");
  EXPECT_EQ(first.replies[14]["ok"], false) << "the button is gone while the summary is open";
  EXPECT_EQ(first.replies[15], json::parse(R"({"ok":true})"));
  EXPECT_EQ(first.replies[16]["ok"], false) << "the summary went with the first press";
  const json& morning = first.replies[18]["state"];
  EXPECT_EQ(morning["day"], 2);
  EXPECT_EQ(morning["clock"], "07:00");
  EXPECT_EQ(morning["night"], false);
  EXPECT_EQ(morning["information"], "open the store");
  EXPECT_EQ(first.replies[19]["value"], 0.0);
  EXPECT_EQ(first.replies[20]["value"], 0.0);
  EXPECT_EQ(first.replies[21]["value"], json::parse(R"([{"day":1,"spent":120.0,"taken":95.5,
      "profit":-24.5,"served":0,"refusals":[]}])"));

  // This run sets nothing up, so the day, the clock and the history can come only from the saved
  // data.
  auto second = PlayLabelled(dir.path(), "scene GamePlay\nframes 1\nstate => s\ndays => days\n");
  EXPECT_EQ(second["s"]["state"]["day"], 2);
  EXPECT_EQ(second["s"]["state"]["clock"], "07:00");
  EXPECT_EQ(second["days"], first.replies[21]["value"]);
}

TEST(StoreDayScenario, TheClockCommandTakesATimeOfDay) {
  TempDir dir;
  struct Case {
    const char* line;
    const char* error;  // null when it is taken
  } cases[] = {
      {"clock 13 5", nullptr}, {"clock 0 0", nullptr}, {"clock 24 0", "HH"},
      {"clock -1 0", "HH"},    {"clock 12 60", "MM"},  {"clock 12", "usage"},
      {"clock noon 0", "HH"},  {"clock 12 3.5", "MM"},
  };
  // Each case adds two lines after the three of set-up, so case i has its answer at reply 3 + 2 *
  // i and the clock text at 4 + 2 * i.
  std::string script = "pref set tutsDone int 1\nscene GamePlay\nframes 1\n";
  for (const Case& c : cases) script += std::string(c.line) + "\ntext clock\n";
  GameRun run = RunGameScript(dir.path(), script);
  ASSERT_EQ(run.replies.size(), 3 + 2 * std::size(cases)) << run.stderrText;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const json& reply = run.replies[3 + 2 * i];
    if (!cases[i].error) {
      EXPECT_EQ(reply["ok"], true) << cases[i].line;
      continue;
    }
    EXPECT_EQ(reply["ok"], false) << cases[i].line;
    EXPECT_THAT(reply.value("error", ""), ::testing::HasSubstr(cases[i].error)) << cases[i].line;
  }
  EXPECT_EQ(run.replies[4]["value"], "13:05");
  EXPECT_EQ(run.replies[6]["value"], "00:00");
  // The six refused lines all follow `clock 0 0`, so one look at the end covers them: a refusal
  // that had still applied its hour 12 would show here.
  EXPECT_EQ(run.replies.back()["value"], "00:00") << "a refused time leaves the clock as it was";
}

// A box bought during the day, the day ended and continued, then the game killed at once or a
// frame or two later: the next start is the new day at 07:00 with nothing spent yet, and the
// ended day is in the history once, not a morning clock over the ended day's counters.
TEST(StoreDayScenario, AKillJustAfterTheDayEndsStartsTheNewDayOnce) {
  // With 0 no `frames` line is written at all, and the kill follows the press that continues to
  // the next day directly.
  for (int frames : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(frames) + " frames after continuing");
    TempDir dir;
    PlayLabelled(dir.path(),
                 "pref set tutsDone int 1\n"
                 "scene GamePlay\n"
                 "frames 3\n"
                 "press storeBasketButton\n"
                 "press Hulk_Head/buyButton\n"
                 "press BuyAllProducts\n"
                 "press OnClose\n"
                 "clock 20 59\n"
                 "wait 2\n"
                 "press dayEndButton\n"
                 "press DayEndContinue\n" +
                     (frames ? "frames " + std::to_string(frames) + "\n" : "") + "kill\n");
    auto after = PlayLabelled(dir.path(),
                              "scene GamePlay\n"
                              "frames 2\n"
                              "state => state\n"
                              "pref get amountused => spent\n"
                              "days => days\n"
                              "quit\n");
    EXPECT_EQ(after["state"]["state"]["day"], 2);
    // Only the hour is compared, since the clock may already have moved during the frames before
    // the state is read.
    EXPECT_THAT(after["state"]["state"]["clock"].get<std::string>(), ::testing::StartsWith("07:"));
    EXPECT_EQ(after["spent"], 0.0);
    ASSERT_EQ(after["days"].size(), 1u) << after["days"].dump();
    EXPECT_EQ(after["days"][0]["day"], 1);
    // The spending is that of the box bought before nightfall: it has left the running counter and
    // stands in the ended day's entry.
    EXPECT_GT(after["days"][0]["spent"].get<double>(), 0);
  }
}

}  // namespace
}  // namespace cs::test
