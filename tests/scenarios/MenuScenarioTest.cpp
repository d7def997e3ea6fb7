// The way into the game, played through the driver: the splash that sends a first launch into
// the store and later launches to the main menu, play behind its loading overlay, the switches
// agreeing between the menu and the game, the menu's addresses (recorded, never opened) and quit.
#include <gmock/gmock.h>

#include <fstream>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

TEST(MenuScenario, AFirstLaunchGoesFromTheSplashIntoTheTutorialAndTheNextToTheMenu) {
  TempDir dir;
  auto first = PlayLabelled(dir.path(),
                            "state => at start\n"
                            "wait 4.9\n"
                            "state => before five seconds\n"
                            "wait 0.2\n"
                            "state => after five seconds\n"
                            "pref get firstactive => firstactive\n"
                            "quit\n");
  EXPECT_EQ(first["at start"]["state"]["scene"], "Splash");
  EXPECT_EQ(first["before five seconds"]["state"]["scene"], "Splash");
  const json& game = first["after five seconds"]["state"];
  EXPECT_EQ(game["scene"], "GamePlay");
  EXPECT_EQ(game["isTutorial"], true);
  EXPECT_EQ(game["information"],
            "objective will show up here which you have to complete in order to earn xp");
  EXPECT_EQ(first["firstactive"], 1);

  auto second = PlayLabelled(dir.path(),
                             "wait 5.1\n"
                             "state => menu\n"
                             "active loading => loading before\n"
                             "press onplayclicked => play\n"
                             "active loading => loading after\n"
                             "wait 2.4\n"
                             "state => still menu\n"
                             "wait 0.2\n"
                             "state => game\n");
  EXPECT_EQ(second["menu"]["state"]["scene"], "MainMenu");
  EXPECT_EQ(second["loading before"], false);
  EXPECT_EQ(second["play"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(second["loading after"], true);
  EXPECT_EQ(second["still menu"]["state"]["scene"], "MainMenu");
  EXPECT_EQ(second["game"]["state"]["scene"], "GamePlay");
}

TEST(MenuScenario, TheMenuShowsTheBannerAndReportsItsStartFromTheSplashAndOnReturnFromTheGame) {
  TempDir dir;
  // A later launch of a player who agreed to the advertisements: the network starts at once.
  PlayLabelled(dir.path(),
               "pref set adsConsent int 1\n"
               "pref set firstactive int 1\n"
               "pref set tutsDone int 1\n"
               "quit\n");
  auto r = PlayLabelled(dir.path(),
                        "wait 5.1\n"
                        "ads => from the splash\n"
                        "scene GamePlay\n"
                        "frames 3\n"
                        "ads banner off\n"
                        "scene MainMenu\n"
                        "frames 3\n"
                        "state => back\n"
                        "ads => back from the game\n"
                        "quit\n");
  EXPECT_EQ(r["back"]["state"]["scene"], "MainMenu");
  for (const char* when : {"from the splash", "back from the game"})
    EXPECT_EQ(r[when]["network"]["bannerVisible"], true) << when;
  std::ifstream in(dir.path() / "analytics.jsonl");
  int started = 0;
  for (std::string line; std::getline(in, line);)
    started += json::parse(line)["name"] == "MainMenu_Started";
  EXPECT_EQ(started, 2);
}

// One truth per switch: what the menu stores, the game applies at once and shows on its button.
TEST(MenuScenario, TheSwitchesAgreeBetweenTheMenuAndTheGame) {
  TempDir dir;
  auto switches = [](const json& reply) {
    const json& s = reply["state"];
    return json{{"music", s["musicVolume"]}, {"sound", s["soundVolume"]}, {"shown", s["switches"]}};
  };
  auto r = PlayLabelled(dir.path(),
                        "pref set firstactive int 1\n"
                        "scene MainMenu\n"
                        "frames 1\n"
                        "state => fresh menu\n"
                        "pref get music => stored music\n"
                        "pref get sound => stored sound\n"
                        "press musicButton\n"
                        "press vibButton\n"
                        "state => menu switched\n"
                        "scene GamePlay\n"
                        "frames 1\n"
                        "state => game\n"
                        "press settingsButton\n"
                        "press musicButton\n"
                        "state => game music on\n"
                        "press musicButton\n"
                        "press soundButton\n"
                        "state => game toggled\n"
                        "pref get music => music after\n"
                        "pref get vibration => vibration after\n");
  // A fresh installation plays music and sound in the menu as its first game does.
  EXPECT_EQ(switches(r["fresh menu"]), json::parse(R"({"music":1.0,"sound":1.0,
      "shown":{"music":"musicOn","sound":"soundOn","vibration":"VibrationsOff"}})"));
  EXPECT_EQ(r["stored music"], 1);
  EXPECT_EQ(r["stored sound"], 1);
  EXPECT_EQ(switches(r["menu switched"]), json::parse(R"({"music":0.0,"sound":1.0,
      "shown":{"music":"musicOff","sound":"soundOn","vibration":"VibrationsOn"}})"));
  EXPECT_EQ(switches(r["game"]), json::parse(R"({"music":0.0,"sound":1.0,
      "shown":{"music":"musicOff","sound":"soundOn","vibration":"VibrationsOn"}})"));
  EXPECT_EQ(switches(r["game music on"])["music"], 1.0);
  EXPECT_EQ(switches(r["game toggled"]), json::parse(R"({"music":0.0,"sound":0.0,
      "shown":{"music":"musicOff","sound":"soundOff","vibration":"VibrationsOn"}})"));
  EXPECT_EQ(r["music after"], 0);  // toggled twice: back to what was stored
  EXPECT_EQ(r["vibration after"], 1);
}

TEST(MenuScenario, TheLinksAreRecordedNotOpenedAndQuitEndsTheGame) {
  TempDir dir;
  GameRun run = RunGameScript(dir.path(),
                              "pref set firstactive int 1\n"
                              "scene MainMenu\n"
                              "frames 1\n"
                              "press onrateclicked\n"
                              "state\n"
                              "press PrivacyPolicy\n"
                              "state\n"
                              "press TermsOfUse\n"
                              "state\n"
                              "press MoreGames\n"
                              "state\n"
                              "pref set asked int 1\n"
                              "press Quit\n"
                              "state\n");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // The last `state` is never answered: the game ended with the quit press.
  ASSERT_EQ(run.replies.size(), 13u) << run.stderrText;
  std::vector<std::string> opened;
  for (int i : {4, 6, 8, 10}) opened.push_back(run.replies[i]["state"]["lastOpenedAddress"]);
  EXPECT_THAT(opened, ::testing::ElementsAre(
                          "https://apps.example.com/store/details?id=com.cornershop.game",
                          "https://cornershop.example.com/privacy-policy",
                          "https://cornershop.example.com/terms-of-use",
                          "https://apps.example.com/store/developer?name=Corner%20Shop%20Games"));
  EXPECT_THAT(run.stderrText, ::testing::HasSubstr("Address recorded, not opened"));
  // Quit ran the quit handlers, so the settings written just before it were kept.
  auto after = PlayLabelled(dir.path(), "pref get asked => asked\n");
  EXPECT_EQ(after["asked"], 1);
}

}  // namespace
}  // namespace cs::test
