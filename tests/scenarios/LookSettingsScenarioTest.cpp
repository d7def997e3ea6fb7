// The look settings, played through the driver: the mouse turns by its own speed while a finger
// keeps one degree a pixel, the vertical look inverts, the field of view reaches the camera and
// the HUD size the HUD, each at once and kept in the settings store.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// A normal run: the guided run's opening picture holds the look until it is closed.
constexpr const char* kIntoTheStore =
    "pref set tutsDone int 1\n"
    "pref set firstactive int 1\n"
    "scene GamePlay\n"
    "frames 2\n"
    "press settingsButton\n";

// The turn between two snapshots, 0 to 360 degrees to the right.
double Turned(const json& before, const json& after) {
  double d = after["state"]["player"]["yaw"].get<double>() -
             before["state"]["player"]["yaw"].get<double>();
  return std::fmod(d + 720, 360);
}

TEST(LookSettings, AMouseDragTurnsByTheChosenSpeedAndAFingerKeepsOneDegreeAPixel) {
  struct Case {
    const char* name;
    std::string presses;  // on the settings panel, from the default
    const char* shown;
    double mouseDegrees;  // for a 100-pixel mouse drag
  };
  const Case cases[] = {
      {"the default", "", "0.25", 25},
      // One press past the slowest end stays there.
      {"the slowest", Repeat("press lookSpeedDown\n", 5), "0.05", 5},
      {"one degree a pixel", Repeat("press lookSpeedUp\n", 15), "1.00", 100},
      {"the fastest", Repeat("press lookSpeedUp\n", 40), "2.00", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto r = PlayLabelled(dir.path(), std::string(kIntoTheStore) + c.presses +
                                          "text lookSpeedValue => shown\n"
                                          "frames 1\n"
                                          "state => before\n"
                                          "drag 100 0 1\n"
                                          "state => after mouse\n"
                                          "drag 100 0\n"
                                          "state => after finger\n"
                                          "pref get lookSensitivity => stored\n");
    EXPECT_EQ(r["shown"], c.shown);
    EXPECT_NEAR(Turned(r["before"], r["after mouse"]), c.mouseDegrees, 0.05);
    EXPECT_NEAR(Turned(r["after mouse"], r["after finger"]), 100, 0.05);
    if (!c.presses.empty()) {
      EXPECT_NEAR(r["stored"].get<double>(), std::stod(c.shown), 1e-6);
    }
  }
}

// The main menu's card sets the same look speed the game then turns by and its panel shows.
TEST(LookSettings, TheMenusLookSpeedIsTheGames) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "pref set firstactive int 1\n"
                        "scene MainMenu\n"
                        "frames 1\n"
                        "press menuLookButton\n"
                        "active menuLookPanel => card\n" +
                            Repeat("press lookSpeedUp\n", 3) +
                            "press menuLookClose\n"
                            "active menuLookPanel => card closed\n"
                            "scene GamePlay\n"
                            "frames 2\n"
                            "state => before\n"
                            "drag 100 0 1\n"
                            "state => after\n"
                            "press settingsButton\n"
                            "text lookSpeedValue => shown in the game\n");
  EXPECT_EQ(r["card"], true);
  EXPECT_EQ(r["card closed"], false);
  EXPECT_NEAR(Turned(r["before"], r["after"]), 40, 0.05);
  EXPECT_EQ(r["shown in the game"], "0.40");
}

TEST(LookSettings, InvertedLookFieldOfViewAndHudSizeApplyAtOnceAndAreKept) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), std::string(kIntoTheStore) +
                                        "state => defaults\n"
                                        "drag 0 20\n"
                                        "state => upright\n"
                                        "press invertLookButton\n"
                                        "text invertLookButtonText => invert shown\n"
                                        // One more than the widest: it stays at the widest.
                                        + Repeat("press fieldOfViewUp\n", 9) +
                                        "press hudScaleUp\n"
                                        "press hudScaleUp\n"
                                        "frames 1\n"
                                        "drag 0 20\n"
                                        "state => changed\n"
                                        "pref get invertLook => invert\n"
                                        "pref get fieldOfView => fov\n"
                                        "pref get hudScale => hud\n");
  const json& defaults = r["defaults"]["state"];
  EXPECT_EQ(defaults["player"]["fov"], 60.0);
  EXPECT_EQ(defaults["hudScale"], 100);
  // Dragging up looks up (the pitch falls) until the look is inverted, then it looks down.
  EXPECT_NEAR(r["upright"]["state"]["player"]["pitch"].get<double>(), -20, 1e-3);
  EXPECT_NEAR(r["changed"]["state"]["player"]["pitch"].get<double>(), 0, 1e-3);
  EXPECT_EQ(r["invert shown"], "On");
  EXPECT_EQ(r["changed"]["state"]["player"]["fov"], 100.0);
  EXPECT_EQ(r["changed"]["state"]["hudScale"], 110);
  EXPECT_EQ(r["invert"], 1);
  EXPECT_EQ(r["fov"], 100.0);
  EXPECT_EQ(r["hud"], 110);

  // A later run starts with them.
  auto again = PlayLabelled(dir.path(), "scene GamePlay\nframes 2\nstate => later\n");
  EXPECT_EQ(again["later"]["state"]["player"]["fov"], 100.0);
  EXPECT_EQ(again["later"]["state"]["hudScale"], 110);
}

}  // namespace
}  // namespace cs::test
