// Money, level, energy and double speed played through the driver on a normal run: the fresh
// HUD, double speed paid with a watched video, and the store panel's money offer cancelled and
// then watched.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// Scripted runs, each in its own fresh directory, read the money, level, energy and time scale
// from `state` and compare them with the labels and buttons on screen. The starting money of 100
// is the baseline for the reward test. How a video ends is chosen with `ads fill` or `ads cancel`
// before the button is pressed, and a wait follows so that the outcome is in before it is read.
TEST(ProgressScenario, AFreshNormalRunShowsAHundredLevelOneAndFullEnergy) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "scene GamePlay\n"
                        "frames 3\n"
                        "state => state\n"
                        "text canvasTextMoney => money label\n"
                        "text levelText => level label\n"
                        "text energy => energy label\n");
  const json& s = r["state"]["state"];
  EXPECT_EQ(s["money"], 100);
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["energy"], 100);
  EXPECT_EQ(r["money label"], "100.00$");
  EXPECT_EQ(r["level label"], "1");
  EXPECT_EQ(r["energy label"], "100");
}

// The samples bracket the end of the boost. `nearly over` comes 149.5 s after the press (1.5 +
// 148), before 150 s can have passed, and `over` comes at 151.5 s, which leaves up to 1.5 s for
// the video to finish first.
TEST(ProgressScenario, DoubleSpeedForAWatchedVideoLastsThreeHundredGameSeconds) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "scene GamePlay\n"
                        "frames 3\n"
                        "ads fill\n"
                        "press x2Button => offer\n"
                        "wait 1.5\n"
                        "state => started\n"
                        "text ads2xTimer => timer\n"
                        "active x2Button => offer shown while running\n"
                        // 300 game seconds are 150 real ones at double speed.
                        "wait 148\n"
                        "state => nearly over\n"
                        "wait 2\n"
                        "state => over\n"
                        "active x2Button => offer back\n");
  EXPECT_EQ(r["offer"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["started"]["state"]["timeScale"], 2);
  // At most 3 game seconds can have run in the 1.5 real ones, so the countdown from 05:00 still
  // reads 04:57 or more.
  EXPECT_THAT(r["timer"].get<std::string>(), ::testing::StartsWith("04:5"));
  EXPECT_EQ(r["offer shown while running"], false);
  EXPECT_EQ(r["nearly over"]["state"]["timeScale"], 2);
  EXPECT_EQ(r["over"]["state"]["timeScale"], 1);
  EXPECT_EQ(r["offer back"], true);
}

// Cancelling comes first, in the same run, so the final 150 also proves that the cancelled video
// paid nothing late: that would have made 200.
TEST(ProgressScenario, TheMoneyOfferPaysFiftyOnlyForAWatchedVideo) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "scene GamePlay\n"
                        "frames 3\n"
                        "press storeBasketButton\n"
                        "press tab3\n"
                        "ads cancel\n"
                        "press CashReward\n"
                        "wait 2\n"
                        "state => after a cancelled video\n"
                        "ads => flags after a cancelled video\n"
                        "ads fill\n"
                        "press CashReward\n"
                        "wait 2\n"
                        "state => after a watched video\n"
                        "text cashInText => notice\n"
                        "ads => flags after a watched video\n");
  EXPECT_EQ(r["after a cancelled video"]["state"]["money"], 100);
  // An empty list means that no flag from the cancelled video is left raised when the next one
  // starts.
  EXPECT_EQ(r["flags after a cancelled video"]["raised"], json::array());
  EXPECT_EQ(r["after a watched video"]["state"]["money"], 150);
  EXPECT_EQ(r["notice"], "+50");
  EXPECT_EQ(r["flags after a watched video"]["raised"], json::array());
}

}  // namespace
}  // namespace cs::test
