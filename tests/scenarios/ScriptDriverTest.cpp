// The game played headless through the script driver, as a player or a bug report would.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "TempDir.h"

#include <sys/wait.h>

namespace cs::test {
namespace {

using nlohmann::json;

// Pins down the script driver's text protocol by running the real game on small scripts and
// comparing its JSON replies. RunGameScript gives the replies in script order, one for each line,
// so these tests index them by position; longer scripts go through PlayLabelled, which keys a
// reply by the name after "=>". The TempDir is the game's data directory, so two runs share saved
// values just when they are given the same one. Where a reply count is asserted, that comes before
// the indexing, because a run that stopped early would leave fewer replies than the indexes need.
TEST(ScriptDriver, AFreshStoreStartsWithAHundredAndRemembersAcrossRuns) {
  TempDir dir;
  // The first line reads the money before anything is written, so the 100 comes from the empty
  // store. The name has two spaces inside, which a parser that split the value into words would
  // lose.
  GameRun first = RunGameScript(dir.path(),
                                "pref get PREF_MONEY_COUNT\n"
                                "pref set PREF_MONEY_COUNT float 42.5\n"
                                "pref set playerName string Ada  Lovelace\n"
                                "frames 1\n"
                                "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  // "quit" is answered as well, hence five replies for five lines.
  ASSERT_EQ(first.replies.size(), 5u);
  EXPECT_EQ(first.replies[0], json::parse(R"({"ok":true,"value":100.0})"));

  GameRun second = RunGameScript(dir.path(),
                                 "pref get PREF_MONEY_COUNT\n"
                                 "pref get playerName\n"
                                 "pref get tuts\n");
  ASSERT_EQ(second.replies.size(), 3u);
  EXPECT_EQ(second.replies[0]["value"], 42.5);
  EXPECT_EQ(second.replies[1]["value"], "Ada  Lovelace");
  // The first run did not write this key, and a missing key reads as null.
  EXPECT_EQ(second.replies[2]["value"], nullptr);
}

// Shelf levels keep their stock under keys with spaces: "pref set" takes such a key in double
// quotes and "pref get" takes the rest of the line.
TEST(ScriptDriver, PrefKeysWithSpacesAreWrittenQuotedAndReadToTheEndOfTheLine) {
  const char* ok = R"({"ok":true})";
  // The rows run in order in one game, so each "pref get" row depends on the writes above it.
  // Spaces around the type and at the line's end are dropped while those inside a value stay: "
  // string  Oat_Flakes   box " is stored as "Oat_Flakes   box". Inside a key they count too, so
  // "two  spaces" holds 2.5 and "two spaces" is null. The last row shows that the beginning of a
  // stored key does not match.
  struct Case {
    const char* line;
    const char* reply;
  } cases[] = {
      {R"(pref set "Shelf1(-5.00, 2.00, 8.00)Count" int 4)", ok},
      {"pref get Shelf1(-5.00, 2.00, 8.00)Count", R"({"ok":true,"value":4})"},
      {R"(pref set "Shelf1(-5.00, 2.00, 8.00)product"   string  Oat_Flakes   box )", ok},
      {"pref get Shelf1(-5.00, 2.00, 8.00)product  ", R"({"ok":true,"value":"Oat_Flakes   box"})"},
      {R"(pref set "two  spaces" float 2.5)", ok},
      {"pref get two  spaces", R"({"ok":true,"value":2.5})"},
      {"pref get two spaces", R"({"ok":true,"value":null})"},
      {R"(pref set "plain" int 7)", ok},
      {"pref get plain", R"({"ok":true,"value":7})"},
      {"pref set word int 8", ok},
      {"pref get word", R"({"ok":true,"value":8})"},
      {"pref get Shelf1(-5.00, 2.00, 8.00)", R"({"ok":true,"value":null})"},
  };
  std::string script;
  for (const Case& c : cases) script += std::string(c.line) + "\n";
  TempDir dir;
  GameRun run = RunGameScript(dir.path(), script);
  ASSERT_EQ(run.replies.size(), std::size(cases)) << run.stderrText;
  // Both sides are compared as parsed JSON, so spacing and member order in the reply text do not
  // matter.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(run.replies[i], json::parse(cases[i].reply)) << cases[i].line;
}

TEST(ScriptDriver, AMalformedQuotedKeyIsRefusedAndWritesNothing) {
  // The error column is a fragment of the message, enough to tell which rule refused the line
  // without fixing its full wording.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {R"(pref set "Shelf1(-5.00, 2.00, 8.00)Count int 4)", "closing double quote"},
      {R"(pref set "" int 4)", "empty"},
      {R"(pref set "Shelf1"Count int 4)", "space must follow"},
      {R"(pref set "Shelf1 Count" int)", "usage"},
      {R"(pref set "Shelf1 Count" int four)", "whole number"},
      {R"(pref set "Shelf1 Count" bool 1)", "int, float or string"},
  };
  std::string script;
  for (const Case& c : cases) script += std::string(c.line) + "\n";
  // Both reads look for keys that a lenient parser could have written. The first takes the rest of
  // its line, opening quote and "int 4" included, as the key of the unclosed row; the second is
  // the key shared by the three rows that fail on their type or value.
  script +=
      "pref get \"Shelf1(-5.00, 2.00, 8.00)Count int 4\n"
      "pref get Shelf1 Count\n";
  TempDir dir;
  GameRun run = RunGameScript(dir.path(), script);
  // Two more than the cases, for the two reads at the end.
  ASSERT_EQ(run.replies.size(), std::size(cases) + 2) << run.stderrText;
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(run.replies[i]["ok"], false) << cases[i].line;
    // value() gives an empty string when the reply has no "error", so a missing message fails the
    // match instead of throwing.
    EXPECT_THAT(run.replies[i].value("error", ""), ::testing::HasSubstr(cases[i].error))
        << cases[i].line;
  }
  // The reads follow the cases, so their replies sit directly after the last case's.
  EXPECT_EQ(run.replies[std::size(cases)]["value"], nullptr);
  EXPECT_EQ(run.replies[std::size(cases) + 1]["value"], nullptr);
}

TEST(ScriptDriver, AShelfLevelStockedThroughItsQuotedKeysComesUpStocked) {
  // The keys are written before the scene starts, so the level finds its stock when it comes up.
  // They carry the position rounded to whole numbers and printed with two decimals: 1.27 becomes
  // 1.00 and 7.98 becomes 8.00.
  TempDir dir;
  // Rack1's second level stands at (-5, 1.27, 7.98).
  auto run = PlayLabelled(dir.path(),
                          "pref set tutsDone int 1\n"
                          "pref set \"Shelf2(-5.00, 1.00, 8.00)product\" string Oat_Flakes\n"
                          "pref set \"Shelf2(-5.00, 1.00, 8.00)Count\" int 3\n"
                          "scene GamePlay\n"
                          "wait 2\n"
                          "shelf Fittings/Rack1/Shelf2 => stocked\n");
  EXPECT_EQ(run["stocked"], json::parse(R"({"product":"Oat_Flakes","count":3})"));
}

// goto puts the player inside or outside the store as walking there through the door would:
// onto the shop floor is inside, the street outside, and between the two volumes at the door the
// flag stays what it was.
TEST(ScriptDriver, GotoLeavesThePlayerInsideOrOutsideAsTheWalkThereWould) {
  // The rows are one continuous trip, so their order matters. "0 -0.3" appears twice with
  // different answers: reached from the street at "0 -3" the flag stays false, reached from the
  // computer it stays true.
  struct Case {
    const char* where;
    bool inside;
  } cases[] = {
      {"Fittings/Rack1/Shelf1", true},
      {"0 -3", false},
      {"0 -0.3", false},
      {"Computer", true},
      {"0 -0.3", true},
      {"SignBoard", false},
      {"Rack2/Shelf3", true},
  };
  // The box is picked up and opened first, so the trip to the street also shows that goto keeps
  // what is carried. An open box in hand is what makes the shelf offer its button and highlight
  // afterwards. The snow is read once on each side of the door.
  std::string script =
      "pref set tutsDone int 1\n"
      "scene GamePlay\n"
      "frames 2\n"
      "spawn box Oat_Flakes\n"
      "wait 2\n"
      "goto Box(Clone)\n"
      "frames 3\n"
      "press _interractButton\n"
      "frames 2\n"
      "press _openBoxButton\n"
      "goto 0 -3\n"
      "frames 3\n"
      "state => street\n"
      "goto Fittings/Rack1/Shelf1\n"
      "aim Fittings/Rack1/Shelf1\n"
      "frames 3\n"
      "active _interractButton => interact\n"
      "active Fittings/Rack1/Shelf1/highLight => highlight\n"
      "active snowParticles => snow inside\n"
      "goto 0 -3\n"
      "frames 3\n"
      "active snowParticles => snow outside\n";
  // The row number serves as the label, because a place name would clash for the repeated "0
  // -0.3".
  for (size_t i = 0; i < std::size(cases); ++i)
    script += std::string("goto ") + cases[i].where + "\nstate => " + std::to_string(i) + "\n";
  TempDir dir;
  auto run = PlayLabelled(dir.path(), script);
  EXPECT_EQ(run["street"]["state"]["insideStore"], false);
  EXPECT_EQ(run["street"]["state"]["carried"], "Box(Clone)");
  EXPECT_EQ(run["interact"], true);
  EXPECT_EQ(run["highlight"], true);
  EXPECT_EQ(run["snow inside"], false);
  EXPECT_EQ(run["snow outside"], true);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(run[std::to_string(i)]["state"]["insideStore"], cases[i].inside)
        << "step " << i << ": goto " << cases[i].where;
}

TEST(ScriptDriver, BadCommandsAreAnsweredAndTheRunGoesOn) {
  TempDir dir;
  // The list mixes unknown commands, missing arguments, unusable numbers and wrong targets.
  // 99999999999 does not fit a 32-bit int and 1e99 does not fit a float; "nan" is accepted by the
  // usual number parsers, so it needs a refusal of its own. HUD exists, but it can be neither
  // pressed nor read as text.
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
  // A valid command at the end proves that the driver still reads lines after nineteen refusals.
  script += "state\n";
  GameRun run = RunGameScript(dir.path(), script);
  // Refused commands do not change the exit code, and the script ends without "quit", so running
  // out of lines is a normal end too.
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.replies.size(), std::size(bad) + 1);
  for (size_t i = 0; i < std::size(bad); ++i) {
    EXPECT_EQ(run.replies[i]["ok"], false) << bad[i];
    // Indexing a missing member of a non-const json gives null, so a reply without "error" fails
    // here rather than throwing.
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
  // The check is for presence, not value: "carried" and "information" are null in this state and
  // must still be in the reply.
  for (const char* member :
       {"money", "xp", "level", "energy", "clock", "night", "day", "storeState", "isTutorial",
        "carried", "customers", "queue", "information", "timeScale", "notBuilt"})
    EXPECT_TRUE(s.contains(member)) << member;
  // What is still to come is said, not pretended; nobody queues in a store that never opened.
  EXPECT_THAT(s["notBuilt"], ::testing::Contains("menus"));
  EXPECT_EQ(s["queue"], 0);
  EXPECT_EQ(s["customers"], 0);
  EXPECT_EQ(s["storeState"], "closed");
  // No tutsDone is written in this script, unlike in the scenarios that skip the tutorial.
  EXPECT_EQ(s["isTutorial"], true);
  EXPECT_EQ(s["day"], 1);
  EXPECT_EQ(s["clock"], "07:00");
  EXPECT_EQ(s["night"], false);
  EXPECT_EQ(s["carried"], nullptr);
  EXPECT_EQ(s["information"], nullptr);
  // A query answered with false is still a success, so "ok" stays true.
  EXPECT_EQ(run.replies[1], json::parse(R"({"ok":true,"value":false})"));
  EXPECT_EQ(run.replies[2]["value"], false);  // the tutorial hides the store basket
  EXPECT_EQ(run.replies[3]["ok"], false);
  // The button exists but is hidden, and the message says so; a press must not reach what the
  // player cannot see.
  EXPECT_THAT(run.replies[3]["error"].get<std::string>(), ::testing::HasSubstr("not active"));
  EXPECT_EQ(run.replies[4]["value"], "Drag to look around");
}

TEST(ScriptDriver, KillStopsWithoutQuitHandlersAndQuitRunsThem) {
  TempDir dir;
  // A value set and then killed before any frame ends never reached the store.
  RunGameScript(dir.path(), "pref set k int 5\nkill\nstate\n");
  // This run serves both halves: it reads null, which shows that the killed run saved nothing,
  // then writes 6 and quits. Neither script asks for a frame, so the way of stopping is what
  // decides whether the value is kept.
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
  // The display variables are removed so that the outcome does not depend on the desktop the tests
  // run from. popen reads standard output alone, so the error stream is joined to it, and the
  // quotes keep paths with spaces in one piece.
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") +
                    CS_GAME_BINARY + "' --data-dir '" + dir.path().string() + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  // The output is read to its end before pclose, otherwise the game could be cut off while still
  // writing its message.
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  // pclose returns a wait status, not the exit code itself: on Linux an exit with 2 arrives as
  // 512, and WEXITSTATUS takes the 2 out of it.
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2) << out;
  EXPECT_THAT(out, ::testing::HasSubstr("cannot open the game window"));
  EXPECT_THAT(out, ::testing::HasSubstr("--headless --script FILE"));
  EXPECT_THAT(out, ::testing::HasSubstr("xvfb-run -a cornershop"));
}

}  // namespace
}  // namespace cs::test
