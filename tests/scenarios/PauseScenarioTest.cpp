// The way out, played through the driver: the pause button stops the game and Resume starts it
// again; leaving for the main menu or quitting from the pause panel loses nothing, as a quit does:
// the stock on a level, the products in a carried box and the money are all there afterwards.
#include <gmock/gmock.h>

#include <string>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

constexpr const char* kIntoTheStore =
    "pref set tutsDone int 1\n"
    "pref set firstactive int 1\n"
    "scene GamePlay\n"
    "frames 2\n"
    "walk 0 1 1.4\n"
    "frames 3\n";

// A normal run opens with the two free-offer notices, one after the other.
constexpr const char* kNoticesClosed =
    "press notificationPopUpClose\n"
    "frames 1\n"
    "press furNotificationPopUpClose\n";

const std::string kLevel = "Rack2/Shelf3";
const std::string kCount = "pref get Shelf3(-2.00, 1.00, 8.00)Count";

TEST(PauseScenario, ThePauseButtonStopsTheGameUntilResume) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), std::string(kIntoTheStore) +
                                        // A notice open on top is closed first.
                                        "press pauseButton\n"
                                        "active notificationPopUp => shown notice\n"
                                        "active pausePanel => paused by the first press\n"
                                        "frames 1\n"
                                        "active furNotificationPopUp => next notice\n"
                                        "press furNotificationPopUpClose\n"
                                        "state => playing\n"
                                        "press pauseButton\n"
                                        "active pausePanel => shown\n"
                                        "state => paused\n"
                                        "wait 2\n"
                                        "state => still paused\n"
                                        // Settings open over the pause; the next press closes
                                        // them, then the pause.
                                        "press pauseSettings\n"
                                        "active settingsPanel => settings\n"
                                        "press pauseButton\n"
                                        "active settingsPanel => settings after\n"
                                        "active pausePanel => pause after settings\n"
                                        "press pauseButton\n"
                                        "active pausePanel => pause after second\n"
                                        "state => resumed\n");
  EXPECT_EQ(r["shown notice"], false);
  EXPECT_EQ(r["next notice"], true);
  EXPECT_EQ(r["paused by the first press"], false);
  EXPECT_EQ(r["shown"], true);
  EXPECT_EQ(r["paused"]["state"]["timeScale"], 0.0);
  EXPECT_EQ(r["still paused"]["state"]["clock"], r["paused"]["state"]["clock"]);
  EXPECT_EQ(r["settings"], true);
  EXPECT_EQ(r["settings after"], false);
  EXPECT_EQ(r["pause after settings"], true);
  EXPECT_EQ(r["pause after second"], false);
  EXPECT_EQ(r["resumed"]["state"]["timeScale"], r["playing"]["state"]["timeScale"]);
}

// The mouse's right button held and moved behind a panel turns nothing; once the panel is gone the
// same drag turns the view again.
TEST(PauseScenario, TheViewHoldsStillBehindThePausePanel) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), std::string(kIntoTheStore) + kNoticesClosed +
                                        "frames 2\n"
                                        "state => before\n"
                                        "press pauseButton\n"
                                        "frames 1\n"
                                        "drag 100 40 0.5\n"
                                        "state => dragged while paused\n"
                                        "press pauseResume\n"
                                        "frames 1\n"
                                        "drag 100 0 0.5\n"
                                        "state => dragged after\n");
  const json& before = r["before"]["state"]["player"];
  const json& paused = r["dragged while paused"]["state"]["player"];
  EXPECT_EQ(paused["yaw"], before["yaw"]);
  EXPECT_EQ(paused["pitch"], before["pitch"]);
  EXPECT_NE(r["dragged after"]["state"]["player"]["yaw"], before["yaw"]);
}

TEST(PauseScenario, LeavingFromThePausePanelLosesNothing) {
  struct Way {
    const char* name;
    std::string out;  // from the paused store
    // The menu's way back runs on in the same game; quit's starts the game again on its files.
    bool sameRun;
    std::string back;  // into the store again
  };
  const Way ways[] = {
      {"the main menu", "press pauseMainMenu\nframes 2\nstate => left\n", true,
       "press onplayclicked\nwait 3\n"},
      {"quit", "press pauseQuit\n", false, "scene GamePlay\nwait 3.5\n"},
  };
  const std::string checks = "state => after\n" + kCount +
                             " => level after\n"
                             "objects box => boxes after\n";
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    TempDir dir;
    // Three of the box's eight onto the level, the box still in hand with the rest.
    std::string stock = std::string(kIntoTheStore) + kNoticesClosed + FetchAndOpenBox("Hulk_Head") +
                        "goto " + kLevel + "\nframes 3\n" +
                        Repeat("press _interractButton\nframes 3\n", 3) +
                        "frames 30\n"
                        "state => before\n" +
                        kCount + " => level before\n" +
                        "objects box => boxes before\n"
                        "press pauseButton\n" +
                        w.out;
    auto r = PlayLabelled(dir.path(), w.sameRun ? stock + w.back + checks : stock);
    if (!w.sameRun) r.merge(PlayLabelled(dir.path(), w.back + checks));
    EXPECT_EQ(r["level before"], 3);
    if (w.sameRun) {
      EXPECT_EQ(r["left"]["state"]["scene"], "MainMenu");
    }
    EXPECT_EQ(r["after"]["state"]["scene"], "GamePlay");
    EXPECT_EQ(r["after"]["state"]["money"], r["before"]["state"]["money"]);
    EXPECT_EQ(r["level after"], 3);
    // The carried box is back where it was held, with the store's others.
    EXPECT_EQ(r["boxes after"].size(), r["boxes before"].size()) << r["boxes after"].dump();
  }
}

}  // namespace
}  // namespace cs::test
