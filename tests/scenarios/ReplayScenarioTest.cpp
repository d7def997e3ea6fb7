// Recorded sessions played again headless: a scripted store session (stocking, the store open,
// customers taking products, the desk) replayed twice reaches the checksums it recorded and the
// same answers; a recording changed by hand is caught at the frame it parts, naming what
// differs; and a session in the real window, played with xdotool's keys and mouse, replays
// headless to the checksum the window printed.
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

struct Replayed {
  int exitCode = -1;
  std::vector<json> replies;
  std::string stderrText;
};

Replayed Replay(const std::filesystem::path& recording, const std::filesystem::path& err) {
  std::string cmd = std::string("'") + CS_GAME_BINARY + "' --replay '" + recording.string() +
                    "' 2>'" + err.string() + "'";
  Replayed r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[65536];
  std::string out;
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) r.replies.push_back(json::parse(line));
  std::ifstream in(err);
  r.stderrText.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

// "world checksum after frame N: X" as the game prints it at the end of a recorded session.
std::string EndChecksum(const std::string& stderrText) {
  std::smatch m;
  std::regex line("world checksum after frame ([0-9]+): ([0-9a-f]{16})");
  std::string last;
  for (auto it = std::sregex_iterator(stderrText.begin(), stderrText.end(), line);
       it != std::sregex_iterator(); ++it)
    last = (*it)[1].str() + ":" + (*it)[2].str();
  return last;
}

// A normal day's first minutes: a box fetched and its eight products stocked, a price set, the
// store opened, customers coming in and taking products, the desk taken.
const std::string kStoreSession =
    "scene GamePlay\nframes 1\nclock 8 0\n" + FetchAndOpenBox("Hulk_Head") +
    "goto Fittings/Rack2/Shelf3\naim Fittings/Rack2/Shelf3\nframes 3\n" +
    Repeat("press _interractButton\nframes 3\n", 8) +
    "goto SignBoard\nframes 3\npress _interractButton\nwait 40\n"
    "goto Desk\naim Desk\nframes 3\npress _interractButton\nwait 20\ncustomers\ncheckout\n"
    "tap payment\nwait 5\nstate\nchecksum\nquit\n";

TEST(Replay, AScriptedStoreSessionReplaysTwiceToItsChecksumsAndAnswers) {
  TempDir dir;
  ASSERT_EQ(RunGameScript(dir / "data", "pref set tutsDone int 1\nquit\n").exitCode, 0);
  GameRun recorded =
      RunGameScript(dir / "data", kStoreSession, {"--record", (dir / "session.rec").string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.stderrText;
  std::string end = EndChecksum(recorded.stderrText);
  ASSERT_FALSE(end.empty()) << recorded.stderrText;
  json state = recorded.replies.at(recorded.replies.size() - 3);
  ASSERT_EQ(state["state"]["storeState"], "open") << state.dump();
  ASSERT_GT(state["state"]["customers"].get<int>(), 0) << "customers walk the store";

  for (int run = 0; run < 2; ++run) {
    Replayed again = Replay(dir / "session.rec", dir / ("replay" + std::to_string(run) + ".txt"));
    EXPECT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_EQ(EndChecksum(again.stderrText), end) << again.stderrText;
    EXPECT_THAT(again.stderrText, ::testing::HasSubstr("checksums compared"));
    // Every answer is the one the recorded session got (the frame counts inside included).
    EXPECT_EQ(again.replies, recorded.replies);
  }
}

TEST(Replay, ARecordingChangedByHandStopsAtTheFrameItPartsNamingWhatDiffers) {
  TempDir dir;
  ASSERT_EQ(RunGameScript(dir / "data", "pref set tutsDone int 1\nquit\n").exitCode, 0);
  GameRun recorded = RunGameScript(
      dir / "data", "scene GamePlay\nframes 1\npref set XP float 10\nframes 200\nquit\n",
      {"--record", (dir / "session.rec").string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.stderrText;
  std::ifstream in(dir / "session.rec");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto at = text.find("pref set XP float 10");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 20, "pref set XP float 11");
  std::ofstream(dir / "changed.rec") << text;

  Replayed changed = Replay(dir / "changed.rec", dir / "err.txt");
  EXPECT_EQ(changed.exitCode, 1);
  EXPECT_THAT(changed.stderrText,
              ::testing::ContainsRegex("parted from the recording at frame [0-9]+: xp differ"));
}

TEST(Replay, BadRecordingsAreRefusedWithTheirReason) {
  TempDir dir;
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "no start line"},
      {"{\"session\":1,\"seed\":1,\"files\":{\"../x\":\"\"}}\n", "the starting file '../x' is bad"},
      {"{\"session\":1,\"seed\":1,\"files\":{}}\n{\"f\":3,\"in\":{\"k\":99}}\n{\"end\":5}\n",
       "line 2: an input event of no known kind"},
      {"{\"session\":1,\"seed\":1,\"files\":{}}\nnot json\n{\"end\":5}\n",
       "line 2 is not a JSON object"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "bad.rec") << c.text;
    Replayed r = Replay(dir / "bad.rec", dir / "err.txt");
    EXPECT_EQ(r.exitCode, 2) << c.reason;
    EXPECT_THAT(r.stderrText, ::testing::HasSubstr(c.reason));
  }
}

// The window, a virtual display and a player's keys and mouse through xdotool; the script's
// lines come in on standard input while the window runs, as a person typing them would.
TEST(Replay, AWindowSessionPlayedWithKeysAndMouseReplaysHeadlessToItsChecksum) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1"))
    GTEST_SKIP() << "needs xvfb-run and xdotool";
  TempDir dir;
  ASSERT_EQ(
      RunGameScript(dir / "data", "pref set tutsDone int 1\npref set adsConsent int 0\nquit\n")
          .exitCode,
      0);
  std::string play = (dir / "play.sh").string();
  std::ofstream(play)
      << "set -u\n"
         "exec 3> >(\"$1\" --data-dir \"$2\" --record \"$3\" --script - "
         "--width 1280 --height 720 2>\"$4\" >/dev/null)\n"
         "echo 'scene GamePlay' >&3\n"
         "WID=$(xdotool search --sync --name 'Corner Shop' | head -1)\n"
         "sleep 2\n"
         "xdotool mousemove --window $WID 640 360\n"
         "xdotool keydown --window $WID w; sleep 1.2; xdotool keyup --window $WID w\n"
         "xdotool mousedown 3\n"
         "for i in 1 2 3 4 5 6; do xdotool mousemove_relative -- 12 -3; sleep 0.05; done\n"
         "xdotool mouseup 3\n"
         "xdotool keydown --window $WID d; sleep 0.6; xdotool keyup --window $WID d\n"
         "xdotool mousemove --window $WID 300 200 click 1\n"
         "sleep 0.5\n"
         "echo quit >&3\n"
         "exec 3>&-\n"
         "for i in $(seq 100); do grep -q 'world checksum' \"$4\" && break; sleep 0.1; done\n"
         "sleep 0.5\n";
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' bash '" +
                    play + "' '" + CS_GAME_BINARY + "' '" + (dir / "data").string() + "' '" +
                    (dir / "window.rec").string() + "' '" + (dir / "window.txt").string() +
                    "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(dir / "window.txt");
  std::string windowErr((std::istreambuf_iterator<char>(in)), {});
  std::string end = EndChecksum(windowErr);
  ASSERT_FALSE(end.empty()) << windowErr;
  std::ifstream rec(dir / "window.rec");
  std::string recording((std::istreambuf_iterator<char>(rec)), {});
  EXPECT_NE(recording.find("\"dt\""), std::string::npos) << "the window's frame times are kept";
  EXPECT_NE(recording.find("{\"c\":23,\"d\":1,\"k\":6}"), std::string::npos)
      << "the W key went down";

  Replayed again = Replay(dir / "window.rec", dir / "replay.txt");
  EXPECT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_EQ(EndChecksum(again.stderrText), end) << again.stderrText;
}

}  // namespace
}  // namespace cs::test
