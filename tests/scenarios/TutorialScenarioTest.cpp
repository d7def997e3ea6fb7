// The guided first run played through the player's own presses, from the splash to the open
// store; and what a restart gives before and after the store was opened.
#include <gmock/gmock.h>

#include <fstream>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// From a fresh installation's splash to the opening picture closed and a look around.
const char* kToTheBox =
    "wait 5.1\n"
    "state => opening\n"
    "wait 2.1\n"
    "active lastImage => picture\n"
    "active tutorialBox => box\n"
    "press lastImage\n"
    "wait 1.1\n"
    "state => picture closed\n"
    "drag 300 0 1.1\n"
    "state => looked around\n"
    "active _joyStick => joystick\n";

std::string Info(const json& reply) {
  const json& i = reply["state"]["information"];
  return i.is_null() ? "(hidden)" : i.get<std::string>();
}

TEST(TutorialScenario, EachObjectiveFollowsThePlayersPressesUpToTheOpenStore) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), std::string(kToTheBox) +
                                        "goto tutorialBox\n"
                                        "aim tutorialBox\n"
                                        "frames 3\n"
                                        "press _interractButton\n"
                                        "state => picked\n"
                                        "active rackPath => rack path\n"
                                        "press _openBoxButton\n"
                                        "goto Rack1\n"
                                        "aim Rack1/Shelf3\n"
                                        "frames 3\n"
                                        "state => at the rack\n" +
                                        Repeat("press _interractButton\nframes 3\n", 8) +
                                        "state => stocked\n"
                                        "shelf Rack1/Shelf3 => shelf\n"
                                        "active binPath => bin path\n"
                                        "goto TrashBin\n"
                                        "frames 5\n"
                                        "state => at the bin\n"
                                        "press _throwButton\n"
                                        "wait 1.6\n"
                                        "state => thrown\n"
                                        "goto Rack1\n"
                                        "aim Rack1/Shelf3\n"
                                        "frames 3\n"
                                        "press priceButton\n"
                                        "press plus\n"
                                        "press OKButton\n"
                                        "state => priced\n"
                                        "goto SignBoard\n"
                                        "aim SignBoard\n"
                                        "frames 3\n"
                                        "press _interractButton\n"
                                        "state => opened\n"
                                        "pref get tutsDone => tutsDone\n");
  EXPECT_EQ(r["picture"], true);
  EXPECT_EQ(r["box"], true);
  EXPECT_EQ(r["joystick"], true);
  std::vector<std::string> seen;
  for (const char* step : {"opening", "picture closed", "looked around", "picked", "at the rack",
                           "stocked", "at the bin", "thrown", "priced", "opened"})
    seen.push_back(Info(r[step]));
  EXPECT_THAT(
      seen,
      ::testing::ElementsAre(
          "objective will show up here which you have to complete in order to earn xp", "(hidden)",
          "pick the box", "follow path go to rack", "Place items", "follow path go to trash",
          "throw box", "go back to rack and set price", "open the shop", "go to counter"));
  EXPECT_EQ(r["picked"]["state"]["carried"], "tutorialBox");
  EXPECT_EQ(r["rack path"], true);
  EXPECT_EQ(r["shelf"], json::parse(R"({"product":"Hulk_Head","count":8})"));
  EXPECT_EQ(r["bin path"], true);
  EXPECT_EQ(r["thrown"]["state"]["carried"], nullptr);
  EXPECT_EQ(r["opened"]["state"]["storeState"], "open");
  EXPECT_EQ(r["opened"]["state"]["isTutorial"], true);
  EXPECT_EQ(r["tutsDone"], 1);

  // Quit after the store was opened: the next launch is a normal run.
  auto next = PlayLabelled(dir.path(), "wait 5.1\nscene GamePlay\nframes 2\nstate => s\n");
  EXPECT_EQ(next["s"]["state"]["isTutorial"], false);
}

// Quit before the store was opened: the tutorial starts again, in a world cleared of what the
// abandoned attempt left and of what a carried box saved.
TEST(TutorialScenario, QuittingBeforeTheStoreOpensStartsAgainFromAClearedWorld) {
  TempDir dir;
  PlayLabelled(dir.path(), std::string(kToTheBox) +
                               "goto tutorialBox\n"
                               "aim tutorialBox\n"
                               "frames 3\n"
                               "press _interractButton\n"
                               "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head\n"
                               "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int 8\n"
                               "pref set \"Shelf1(40.00, 1.00, 40.00)Count\" int 5\n"
                               "quit\n");
  // A box the world file kept, as one saved while it was carried.
  std::ofstream(dir / "gamedata.json")
      << R"({"instantiatedObjects":[{"prefabName":"Hulk_Head","position":{"x":-2.6,"y":0.0,)"
         R"("z":1.6},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"quantity":8}]})";
  auto again = PlayLabelled(dir.path(),
                            "wait 5.1\n"
                            "scene GamePlay\n"
                            "frames 2\n"
                            "state => s\n"
                            "objects box => boxes at start\n"
                            "pref get Shelf3(-2.00, 1.00, 8.00)Count => rack key\n"
                            "pref get Shelf1(40.00, 1.00, 40.00)Count => elsewhere key\n"
                            "wait 3\n"
                            "shelf Rack2/Shelf3 => shelf\n"
                            "objects box => boxes\n");
  EXPECT_EQ(again["s"]["state"]["isTutorial"], true);
  EXPECT_EQ(again["rack key"], nullptr);
  EXPECT_EQ(again["elsewhere key"], nullptr);
  EXPECT_EQ(again["shelf"]["count"], 0);
  for (const char* when : {"boxes at start", "boxes"}) {
    std::vector<std::string> boxes;
    for (const json& o : again[when]) boxes.push_back(o["name"]);
    EXPECT_THAT(boxes, ::testing::ElementsAre("tutorialBox")) << when;
  }
}

}  // namespace
}  // namespace cs::test
