// How a start goes wrong and what it says: a data folder with a damaged file, a graphics driver
// without OpenGL 3.3, and the start after a crash. And a data folder that works.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "GameProcess.h"
#include "Shell.h"
#include "TempDir.h"

namespace cs::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct DamagedCatalog {
  const char* name;
  const char* text;
  const char* why;  // what the line says is wrong
};

class DamagedContentFolder : public ::testing::TestWithParam<DamagedCatalog> {};

TEST_P(DamagedContentFolder, ADamagedCatalogStopsTheStartWithTheFileTheFaultAndTheFix) {
  TempDir dir;
  fs::path folder = dir / "content";
  fs::create_directories(folder);
  WriteBytes(folder / "catalog.json", GetParam().text);
  GameRun run = RunGameScript(dir / "data", "quit\n", {"--content-dir", folder.string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.replies.empty());
  std::smatch line;
  ASSERT_TRUE(std::regex_search(run.stderrText, line, std::regex("(^|\n)cornershop: ([^\n]*)\n")))
      << run.stderrText;
  EXPECT_THAT(line[2].str(),
              HasSubstr("a data file does not validate: " + (folder / "catalog.json").string()));
  EXPECT_THAT(line[2].str(), HasSubstr(GetParam().why));
  EXPECT_THAT(line[2].str(), HasSubstr("correct it, or take it out of " + folder.string() +
                                       " to play with the built-in copy"));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedContentFolder,
    ::testing::Values(DamagedCatalog{"CutShort", R"({"products": [{"name": "Tea")", "parse"},
                      DamagedCatalog{"NameNotText", R"({"products": [{"name": 3}]})",
                                     "field \"name\": must be text"},
                      DamagedCatalog{"NotAList", R"({"products": "Tea"})", "products"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentFolder, ItsFilesTakeThePlaceOfTheBuiltInOnesAndTheRestStayBuiltIn) {
  TempDir dir;
  fs::path folder = dir / "content";
  fs::create_directories(folder);
  std::string links = ReadBytes(fs::path(CS_SOURCE_DIR) / "content/data/links.json");
  std::string address = "https://cornershop.example.com/privacy-policy";
  ASSERT_NE(links.find(address), std::string::npos);
  links.replace(links.find(address), address.size(), "https://modded.example.com/privacy");
  WriteBytes(folder / "links.json", links);
  // The catalog, the licences and the store come from the build: the folder has only the links.
  GameRun run = RunGameScript(dir / "data",
                              "pref set firstactive int 1\nscene MainMenu\nframes 1\n"
                              "press PrivacyPolicy\nstate\nquit\n",
                              {"--content-dir", folder.string()});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.replies.size(), 6u) << run.stderrText;
  EXPECT_EQ(run.replies[4]["state"]["lastOpenedAddress"], "https://modded.example.com/privacy");
  EXPECT_THAT(run.stderrText, HasSubstr("Data file links.json read from " + folder.string()));
  EXPECT_THAT(run.stderrText, Not(HasSubstr("Data file catalog.json read")));

  GameRun missing =
      RunGameScript(dir / "data", "quit\n", {"--content-dir", (dir / "nowhere").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_THAT(missing.stderrText,
              HasSubstr("--content-dir " + (dir / "nowhere").string() + " is not a folder"));
}

// The game under a script read from a pipe, so a test can act while it waits for the next line.
class PipedGame {
 public:
  explicit PipedGame(const fs::path& dataDir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0), dup2(out[1], 1);
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 2);
      close(in[1]), close(out[0]);
      // The sanitizers would take the fault themselves; the game's own report is what is tested.
      std::string asan = std::string(getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "") +
                         ":handle_segv=0:detect_leaks=0";
      setenv("ASAN_OPTIONS", asan.c_str(), 1);
      execl(CS_GAME_BINARY, CS_GAME_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--script",
            "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]), close(out[1]);
    toGame_ = in[1], fromGame_ = out[0];
  }
  ~PipedGame() {
    if (toGame_ >= 0) close(toGame_);
    if (fromGame_ >= 0) close(fromGame_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Sends one command and returns its answer.
  std::string Ask(const std::string& command) {
    std::string line = command + "\n";
    if (write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
    std::string reply;
    for (char c; read(fromGame_, &c, 1) == 1 && c != '\n';) reply += c;
    return reply;
  }
  // Sends `sig` and returns the signal the game died of (0 when it exited).
  int SignalAndWait(int sig) {
    kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1, fromGame_ = -1;
  bool waited_ = false;
};

std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(Crash, AFatalSignalLeavesAReportAndTheNextStartSaysWhereItIsOnce) {
  TempDir dir;
  {
    PipedGame game(dir.path());
    ASSERT_THAT(game.Ask("frames 3"), HasSubstr("\"ok\":true"));
    std::string lastLogged = LastLine(ReadBytes(dir / "cornershop.log"));
    ASSERT_FALSE(lastLogged.empty());
    EXPECT_EQ(game.SignalAndWait(SIGSEGV), SIGSEGV);
    std::string report = ReadBytes(dir / "crash.txt");
    EXPECT_THAT(
        report,
        HasSubstr("Corner Shop crashed: SIGSEGV (a bad memory access), sent by kill or raise\n"));
    EXPECT_TRUE(std::regex_search(report, std::regex("\nbuild id: [0-9a-f]{16,}\n"))) << report;
    EXPECT_THAT(report, HasSubstr("cornershop(main+"));
    EXPECT_THAT(report, HasSubstr(lastLogged));
  }

  GameRun next = RunGameScript(dir.path(), "quit\n");
  EXPECT_EQ(next.exitCode, 0) << next.stderrText;
  std::smatch said;
  ASSERT_TRUE(
      std::regex_search(next.stderrText, said,
                        std::regex("cornershop: the last run crashed; its report is in (\\S+)\n")))
      << next.stderrText;
  fs::path kept = said[1].str();
  EXPECT_EQ(kept.parent_path(), dir.path());
  EXPECT_THAT(ReadBytes(kept), HasSubstr("Corner Shop crashed: SIGSEGV"));
  EXPECT_FALSE(fs::exists(dir / "crash.txt"));

  GameRun after = RunGameScript(dir.path(), "quit\n");
  EXPECT_THAT(after.stderrText, Not(HasSubstr("the last run crashed")));
}

// A driver that cannot give OpenGL 3.3 (Mesa told to offer 3.0) on a virtual display.
std::string WithOldGl(const std::string& command) {
  return "MESA_GL_VERSION_OVERRIDE=3.0 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 "
         "1280x720x24' " +
         command;
}

TEST(StartFailure, WithoutOpenGl33TheLineNamesTheDriverPackageAndSoftwareDrawing) {
  TempDir dir;
  // The game's own exit status, told apart from the display wrapper's (which can fail to clean up
  // its temporary folder on a loaded machine after the game has ended as it should).
  const std::string game =
      Quoted(CS_GAME_BINARY) + " --data-dir " + Quoted(dir.path().string()) + " --script /dev/null";
  ShellRun run = RunShell(WithOldGl("sh -c " + Quoted(game + "; echo \"game exit $?\"")));
  EXPECT_THAT(run.output, HasSubstr("game exit 2")) << run.output;
  EXPECT_THAT(run.output, HasSubstr("cornershop: the graphics driver gives no OpenGL 3.3 ("));
  EXPECT_THAT(run.output, HasSubstr("sudo apt-get install libgl1-mesa-dri"));
  EXPECT_THAT(run.output, HasSubstr("LIBGL_ALWAYS_SOFTWARE=1"));
  // The display is there; only the driver falls short.
  EXPECT_THAT(run.output, Not(HasSubstr("There is no display")));
}

TEST(StartFailure, WithoutItsFontTheLineNamesTheFoldersLookedInAndThePackage) {
  TempDir dir;
  fs::create_directories(dir / "empty");
  // The system's font folder hidden behind an empty one, in a mount namespace of the test's own.
  ShellRun run =
      RunShell("unshare -m sh -c " +
               Quoted("mount --bind " + Quoted((dir / "empty").string()) +
                      " /usr/share/fonts/truetype/dejavu && ASAN_OPTIONS=detect_leaks=0 " +
                      Quoted(CS_GAME_BINARY) + " --data-dir " + Quoted((dir / "data").string()) +
                      " --script /dev/null"));
  if (run.output.rfind("unshare:", 0) == 0 || run.output.rfind("mount:", 0) == 0)
    GTEST_SKIP() << "no mount namespace here: " << run.output;
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_THAT(run.output, HasSubstr("cornershop: no font for the game's text: cannot find the font "
                                    "DejaVuSans.ttf (looked in "));
  EXPECT_THAT(run.output,
              HasSubstr("/usr/share/fonts/truetype/dejavu); install fonts-dejavu-core"));
}

TEST(StartFailure, StartedByAPersonTheCauseShowsInAMessageBoxThatWaitsForOk) {
  TempDir dir;
  // On the virtual display: start the game, wait for its box, click its OK button (centred at
  // the bottom) and report how the game ended.
  std::string steps =
      Quoted(CS_GAME_BINARY) + " --data-dir " + Quoted(dir.path().string()) + " & game=$!; " +
      "for i in $(seq 100); do box=$(xwininfo -root -tree | grep '\"Corner Shop cannot start\"'); "
      "[ -n \"$box\" ] && break; sleep 0.1; done; echo \"box: $box\"; "
      "kill -0 $game && echo 'game waits for the box'; "
      "id=$(echo $box | cut -d' ' -f1); "
      "eval $(xwininfo -id $id | awk '/Width:/{print \"w=\"$2} /Height:/{print \"h=\"$2}'); "
      // A click before the box listens is lost: click until the game has gone, for 10 s at most.
      "for i in $(seq 40); do kill -0 $game 2>/dev/null || break; "
      "xdotool mousemove --window $id $((w / 2)) $((h - 25)) click 1; sleep 0.25; done; "
      "kill -0 $game 2>/dev/null && kill -9 $game; wait $game; echo \"game exit $?\"";
  ShellRun run = RunShell(WithOldGl("sh -c " + Quoted(steps)));
  EXPECT_THAT(run.output, HasSubstr("\"Corner Shop cannot start\"")) << run.output;
  EXPECT_THAT(run.output, HasSubstr("game waits for the box")) << run.output;
  EXPECT_THAT(run.output, HasSubstr("game exit 2")) << run.output;
}

}  // namespace
}  // namespace cs::test
