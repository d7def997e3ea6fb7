// The game played headless through the script driver, as a player or a bug report would.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "TempDir.h"

#include <sys/wait.h>

namespace cs::test {
namespace {

using nlohmann::json;

TEST(ScriptDriver, AFreshStoreStartsWithAHundredAndRemembersAcrossRuns) {
  TempDir dir;
  GameRun first = RunGameScript(dir.path(),
                                "pref get PREF_MONEY_COUNT\n"
                                "pref set PREF_MONEY_COUNT float 42.5\n"
                                "pref set playerName string Ada  Lovelace\n"
                                "frames 1\n"
                                "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_EQ(first.replies.size(), 5u);
  EXPECT_EQ(first.replies[0], json::parse(R"({"ok":true,"value":100.0})"));

  GameRun second = RunGameScript(dir.path(),
                                 "pref get PREF_MONEY_COUNT\n"
                                 "pref get playerName\n"
                                 "pref get tuts\n");
  ASSERT_EQ(second.replies.size(), 3u);
  EXPECT_EQ(second.replies[0]["value"], 42.5);
  EXPECT_EQ(second.replies[1]["value"], "Ada  Lovelace");
  EXPECT_EQ(second.replies[2]["value"], nullptr);
}

TEST(ScriptDriver, BadCommandsAreAnsweredAndTheRunGoesOn) {
  TempDir dir;
  const char* bad[] = {"dance",
                       "frames",
                       "frames -3",
                       "frames 1e9",
                       "wait soon",
                       "wait nan",
                       "pref get",
                       "pref put k int 1",
                       "pref set k int 99999999999",
                       "pref set k bool 1",
                       "pref set k float 1e99",
                       "text",
                       "text nothing-called-this",
                       "active nothing-called-this",
                       "press nothing-called-this",
                       "press HUD",
                       "text HUD",
                       "scene Nowhere",
                       "screenshot /tmp/never.png"};
  std::string script;
  for (const char* b : bad) script += std::string(b) + "\n";
  script += "state\n";
  GameRun run = RunGameScript(dir.path(), script);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.replies.size(), std::size(bad) + 1);
  for (size_t i = 0; i < std::size(bad); ++i) {
    EXPECT_EQ(run.replies[i]["ok"], false) << bad[i];
    EXPECT_TRUE(run.replies[i]["error"].is_string()) << bad[i];
  }
  EXPECT_EQ(run.replies.back()["ok"], true);
}

TEST(ScriptDriver, StateTextActiveAndPressAnswerInTheirForms) {
  TempDir dir;
  GameRun run = RunGameScript(dir.path(),
                              "state\n"
                              "active adsCounter\n"
                              "active HUD/storeBasketButton\n"
                              "press storeBasketButton\n"
                              "text draggingRightLeftText\n"
                              "wait 2\n"
                              "state\n");
  ASSERT_EQ(run.replies.size(), 7u) << run.stderrText;
  const json& s = run.replies[0]["state"];
  for (const char* member :
       {"money", "xp", "level", "energy", "clock", "day", "storeState", "isTutorial", "carried",
        "customers", "queue", "information", "timeScale", "notBuilt"})
    EXPECT_TRUE(s.contains(member)) << member;
  // What is still to come is said, not pretended: no queue exists without the checkout desk.
  EXPECT_THAT(s["notBuilt"], ::testing::Contains("checkout desk"));
  EXPECT_EQ(s["queue"], nullptr);
  EXPECT_EQ(s["storeState"], "closed");
  EXPECT_EQ(s["isTutorial"], true);
  EXPECT_EQ(s["day"], 1);
  EXPECT_EQ(s["clock"], "07:00");
  EXPECT_EQ(s["carried"], nullptr);
  EXPECT_EQ(s["information"], nullptr);
  EXPECT_EQ(run.replies[1], json::parse(R"({"ok":true,"value":false})"));
  EXPECT_EQ(run.replies[2]["value"], false);  // the tutorial hides the store basket
  EXPECT_EQ(run.replies[3]["ok"], false);
  EXPECT_THAT(run.replies[3]["error"].get<std::string>(), ::testing::HasSubstr("not active"));
  EXPECT_EQ(run.replies[4]["value"], "Drag to look around");
}

TEST(ScriptDriver, KillStopsWithoutQuitHandlersAndQuitRunsThem) {
  TempDir dir;
  // A value set and then killed before any frame ends never reached the store.
  RunGameScript(dir.path(), "pref set k int 5\nkill\nstate\n");
  GameRun after = RunGameScript(dir.path(), "pref get k\npref set k int 6\nquit\n");
  EXPECT_EQ(after.replies[0]["value"], nullptr);
  GameRun last = RunGameScript(dir.path(), "pref get k\n");
  EXPECT_EQ(last.replies[0]["value"], 6);
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

TEST(Window, WithoutADisplayTheGameStopsAndSaysHowToRunIt) {
  TempDir dir;
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") +
                    CS_GAME_BINARY + "' --data-dir '" + dir.path().string() + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2) << out;
  EXPECT_THAT(out, ::testing::HasSubstr("cannot open the game window"));
  EXPECT_THAT(out, ::testing::HasSubstr("--headless --script FILE"));
  EXPECT_THAT(out, ::testing::HasSubstr("xvfb-run -a cornershop"));
}

}  // namespace
}  // namespace cs::test
