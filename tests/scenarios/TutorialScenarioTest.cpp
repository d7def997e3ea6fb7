// The guided first run played through the player's own presses, from the splash to the open
// store and on through the desk and the first order to its end; and what a restart gives before
// and after the store was opened, and once the tutorial is over.
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "GameProcess.h"
#include "GameSession.h"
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

// From the box on the pavement to the store opened at the sign board, the eight products stocked
// on a level of `rack`.
std::string ToTheOpenStore(const std::string& rack = "Rack1") {
  return "goto tutorialBox\n"
         "aim tutorialBox\n"
         "frames 3\n"
         "press _interractButton\n"
         "state => picked\n"
         "active rackPath => rack path\n"
         "press _openBoxButton\n"
         "goto " +
         rack + "\naim " + rack + "/Shelf3\nframes 3\nstate => at the rack\n" +
         Repeat("press _interractButton\nframes 3\n", 8) +
         "state => stocked\n"
         "shelf " +
         rack +
         "/Shelf3 => shelf\n"
         "active binPath => bin path\n"
         "goto TrashBin\n"
         "frames 5\n"
         "state => at the bin\n"
         "press _throwButton\n"
         "wait 1.6\n"
         "state => thrown\n"
         "goto " +
         rack + "\naim " + rack +
         "/Shelf3\n"
         "frames 3\n"
         "press priceButton\n"
         "press plus\n"
         "press OKButton\n"
         "state => priced\n"
         "goto SignBoard\n"
         "aim SignBoard\n"
         "frames 3\n"
         "press _interractButton\n"
         "state => opened\n";
}
const std::string kToTheOpenStore = ToTheOpenStore();

std::string Info(const json& reply) {
  const json& i = reply["state"]["information"];
  return i.is_null() ? "(hidden)" : i.get<std::string>();
}

TEST(TutorialScenario, EachObjectiveFollowsThePlayersPressesUpToTheOpenStore) {
  TempDir dir;
  auto r = PlayLabelled(
      dir.path(), std::string(kToTheBox) + kToTheOpenStore + "pref get tutsDone => tutsDone\n");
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

// Sends a script's lines one at a time; the labels only name what the one-shot scripts keep.
void Feed(GameSession& game, const std::string& lines) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    size_t label = line.find(" => ");
    if (label != std::string::npos) line.resize(label);
    json reply = game.Send(line);
    ASSERT_EQ(reply["ok"], true) << line << ": " << reply;
  }
}

std::string Objective(GameSession& game) {
  return Info(game.Send("state"));
}

// Takes the desk with the interact button, as the player walking up to it.
void TakeDesk(GameSession& game) {
  Feed(game, "goto Desk\naim Desk\nframes 3\n");
  EXPECT_EQ(game.Send("press _interractButton"), json::parse(R"({"ok":true})"));
  game.Value("wait 1");
}

int64_t Cents(const json& amount) {
  return std::llround(amount.get<double>() * 100);
}

// What the player did at the desk.
struct Desk {
  int scanned = 0, paid = 0;
  std::vector<std::string> seen;  // each new objective on the bar, in turn

  void Saw(const std::string& objective) {
    if (seen.empty() || seen.back() != objective) seen.push_back(objective);
  }
};

// One step at the desk: tap what lies on it, or take the cash held out and count the change back.
// The first sale is the lesson: the cash and note 0 carry their pointers, only note 0 works, and
// 1.50 comes back as three of it. False when the desk has nothing to do now.
bool ServeStep(GameSession& game, Desk& desk) {
  json checkout = game.Value("checkout");
  if (!checkout["products"].empty()) {
    for (const json& p : checkout["products"]) {
      EXPECT_EQ(game.Send("tap " + p["id"].get<std::string>()), json::parse(R"({"ok":true})"));
      ++desk.scanned;
    }
    game.Value("wait 1.2");
    return true;
  }
  if (checkout["payment"].is_null()) return false;
  bool lesson = desk.paid == 0;
  EXPECT_EQ(checkout["payment"], "cash") << "the guided run's customers pay cash";
  EXPECT_EQ(game.Value("active cashHint"), lesson) << "the pointer at the cash held out";
  double moneyBefore = game.Send("state")["state"]["money"];
  EXPECT_EQ(game.Send("tap payment"), json::parse(R"({"ok":true})"));
  json open = game.Value("checkout");
  EXPECT_EQ(open["panel"], "change");
  EXPECT_EQ(Cents(open["change"]), 150) << "the guided run always owes 1.50";
  EXPECT_EQ(game.Value("active give0Hint"), lesson);
  if (lesson) {
    EXPECT_EQ(game.Send("press give5")["ok"], false) << "only note 0 works in the lesson";
    EXPECT_EQ(game.Send("give 1.50")["ok"], false);
    EXPECT_EQ(game.Value("checkout")["given"], 0.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.Send("press give0"), json::parse(R"({"ok":true})"));
  } else {
    game.Value("give 1.50");
  }
  EXPECT_EQ(game.Send("press changeConfirm"), json::parse(R"({"ok":true})"));
  EXPECT_EQ(Cents(game.Send("state")["state"]["money"]),
            Cents(json(moneyBefore)) + Cents(checkout["total"]));
  ++desk.paid;
  game.Value("wait 2.5");
  return true;
}

TEST(TutorialScenario, TheDeskAndTheFirstOrderLeadToTheEndAndARestartIsANormalRun) {
  TempDir dir;
  {
    GameSession game(dir.path());
    Feed(game, std::string(kToTheBox) + kToTheOpenStore);
    ASSERT_EQ(Objective(game), "go to counter");
    ASSERT_EQ(game.Send("state")["state"]["customers"], 0);
    Desk desk;
    TakeDesk(game);
    desk.Saw(Objective(game));
    EXPECT_EQ(game.Value("checkout")["deskOccupied"], true);
    bool leftEarly = false;
    for (int step = 0; step < 150 && Objective(game) != "leave counter"; ++step) {
      desk.Saw(Objective(game));
      if (desk.paid == 1 && !leftEarly) {
        // Away from the desk before the customers are dealt with, and back.
        leftEarly = true;
        EXPECT_EQ(game.Send("press _leaveButton"), json::parse(R"({"ok":true})"));
        game.Value("wait 1");
        desk.Saw(Objective(game));
        TakeDesk(game);
        continue;
      }
      if (!ServeStep(game, desk)) game.Value("wait 1");
    }
    desk.Saw(Objective(game));
    EXPECT_THAT(desk.seen, ::testing::ElementsAre("wait for customers", "(hidden)",
                                                  "deal customers", "leave counter"));
    EXPECT_GE(desk.scanned, 8);
    EXPECT_GE(desk.paid, 3);
    // Nobody's payment is left in the air when the player is asked to go.
    json atLeave = game.Value("checkout");
    EXPECT_EQ(atLeave["payment"], nullptr);
    EXPECT_EQ(atLeave["panel"], nullptr);
    EXPECT_EQ(game.Send("state")["state"]["isTutorial"], true);
    EXPECT_EQ(game.Value("active leaveHint"), true) << "the pointer at the leave button";

    EXPECT_EQ(game.Send("press _leaveButton"), json::parse(R"({"ok":true})"));
    game.Value("wait 1");
    EXPECT_EQ(Objective(game), "go to computer for shop");
    EXPECT_EQ(game.Value("active PCArrow"), true);
    EXPECT_EQ(game.Value("active pcPath"), true);
    Feed(game, "goto Computer\naim Computer\nframes 3\n");
    EXPECT_EQ(game.Send("press _interractButton"), json::parse(R"({"ok":true})"));
    EXPECT_EQ(game.Value("active StoreHandling"), true);
    EXPECT_EQ(game.Value("active PCArrow"), false);
    game.Value("wait 1.1");
    EXPECT_EQ(Objective(game), "(hidden)") << "the bar makes way for the store panel";
    EXPECT_EQ(game.Send("press Hulk_Head/buyButton"), json::parse(R"({"ok":true})"));
    EXPECT_EQ(game.Send("press BuyAllProducts"), json::parse(R"({"ok":true})"));
    EXPECT_EQ(game.Send("press OnClose"), json::parse(R"({"ok":true})"));
    json lines = game.Value("deliveries")["lines"];
    ASSERT_EQ(lines.size(), 1u);
    double seconds = lines[0]["secondsLeft"];
    game.Value("wait " + std::to_string(seconds - 1));
    EXPECT_EQ(game.Send("state")["state"]["isTutorial"], true) << "until the delivery comes";
    EXPECT_EQ(game.Value("active tutorialEndPanel"), false);
    for (int i = 0; i < 20 && game.Send("state")["state"]["isTutorial"] == true; ++i)
      game.Value("frames 10");
    EXPECT_EQ(game.Send("state")["state"]["isTutorial"], false);
    EXPECT_EQ(game.Value("active tutorialEndPanel"), true);
    EXPECT_EQ(game.Value("pref get tuts"), 1);
    game.Value("wait 3.1");
    EXPECT_EQ(game.Value("active tutorialEndPanel"), false) << "the end panel closes by itself";
    // The store is the player's: the desk serves as in any run, with no pointer left behind.
    TakeDesk(game);
    EXPECT_EQ(game.Value("checkout")["deskOccupied"], true);
    EXPECT_EQ(game.Value("active _leaveButton"), true);
    EXPECT_EQ(game.Value("active leaveHint"), false);
    EXPECT_EQ(game.Quit(), 0);
  }
  auto next = PlayLabelled(dir.path(),
                           "wait 5.1\nstate => menu\nscene GamePlay\nframes 2\n"
                           "state => s\nactive tutorialBox => box\n");
  EXPECT_EQ(next["menu"]["state"]["scene"], "MainMenu");
  EXPECT_EQ(next["s"]["state"]["isTutorial"], false);
  EXPECT_EQ(next["box"], false);
}

// While the opening picture shows, the keyboard's walking, the look and the interact key reach
// nothing: the box on the pavement is not offered, the player stays where it stood. Once the
// picture is closed the box is there to pick up.
TEST(TutorialScenario, NothingReachesTheStoreWhileTheOpeningPictureShows) {
  TempDir dir;
  GameSession game(dir.path());
  Feed(game, "wait 5.1\nwait 2.1\n");
  ASSERT_EQ(game.Value("active lastImage"), true);
  Feed(game, "goto tutorialBox\naim tutorialBox\nframes 3\n");
  EXPECT_EQ(game.Value("active _interractButton"), false);
  EXPECT_EQ(game.Send("press _interractButton")["ok"], false);
  json before = game.Send("state")["state"];
  EXPECT_EQ(before["carried"], nullptr);
  Feed(game, "walk 0 1 1\nlook 1\ndrag 300 0 0.5\n");
  json after = game.Send("state")["state"];
  ASSERT_TRUE(before["player"].is_object());
  for (const char* axis : {"x", "z", "yaw"})
    EXPECT_NEAR(after["player"][axis].get<double>(), before["player"][axis].get<double>(), 1e-3)
        << axis;
  // Closed: the looking done behind the picture did not count towards the drag hint.
  Feed(game, "press lastImage\nwait 1.1\nlook 0.3\n");
  EXPECT_EQ(game.Value("active draggingRightLeft"), true);
  // A look around: the box is offered and the walk goes.
  Feed(game, "drag 300 0 1.1\ngoto tutorialBox\naim tutorialBox\nframes 3\n");
  EXPECT_EQ(game.Value("active _interractButton"), true);
  Feed(game, "walk 0 -1 0.5\n");
  json walked = game.Send("state")["state"]["player"];
  json stood = after["player"];
  EXPECT_GT(std::hypot(walked["x"].get<double>() - stood["x"].get<double>(),
                       walked["z"].get<double>() - stood["z"].get<double>()),
            0.5);
  EXPECT_EQ(game.Quit(), 0);
}

// The eight products stocked on the second rack (the guided run takes any): "leave counter" waits
// for the customers to be served, as it does on the first, and never comes with a payment held
// out.
TEST(TutorialScenario, LeaveCounterWaitsForTheServedCustomersWhicheverRackWasStocked) {
  TempDir dir;
  GameSession game(dir.path());
  Feed(game, std::string(kToTheBox) + ToTheOpenStore("Rack2"));
  ASSERT_EQ(Objective(game), "go to counter");
  TakeDesk(game);
  Desk desk;
  bool customerSeen = false;
  for (int step = 0; step < 150 && Objective(game) != "leave counter"; ++step) {
    customerSeen |= game.Send("state")["state"]["customers"] > 0;
    if (!ServeStep(game, desk)) game.Value("wait 1");
  }
  EXPECT_TRUE(customerSeen);
  ASSERT_EQ(Objective(game), "leave counter");
  EXPECT_GE(desk.scanned, 8);
  EXPECT_GE(desk.paid, 3) << "asked to leave before the customers were served";
  EXPECT_EQ(game.Value("checkout")["payment"], nullptr);
  EXPECT_GT(Cents(game.Send("state")["state"]["money"]), 100 * 100);
  EXPECT_EQ(game.Quit(), 0);
}

// A guided run left at night (the clock had run on behind the opening picture) starts again at
// the starting time, and however long the player takes the night never comes before the guided
// run ends: the day-end button stays locked, so a night would be a dead end.
TEST(TutorialScenario, AGuidedRunNeverMeetsTheNight) {
  TempDir dir;
  PlayLabelled(dir.path(), "wait 5.1\nquit\n");
  std::ofstream(dir / "playerFile.json")
      << R"({"position":{"x":0.0,"y":0.0,"z":-6.0},"hours":21.0,"minutes":0.0,"days":1})";
  auto r = PlayLabelled(dir.path(),
                        "wait 5.1\n"
                        "scene GamePlay\n"
                        "frames 2\n"
                        "state => restarted\n"
                        "clock 20 57\n"
                        "wait 240\n"
                        "state => later\n");
  EXPECT_EQ(r["restarted"]["state"]["isTutorial"], true);
  EXPECT_EQ(r["restarted"]["state"]["clock"], "07:00");
  EXPECT_EQ(r["restarted"]["state"]["night"], false);
  EXPECT_EQ(r["later"]["state"]["clock"], "20:59");
  EXPECT_EQ(r["later"]["state"]["night"], false);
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
