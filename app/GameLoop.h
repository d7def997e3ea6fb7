#pragma once
// A run's frames and the script's lines between them. A headless script runs in lockstep (each
// command finishes before the next is read); in a window the lines typed or piped in are answered
// between paced frames; a replay feeds its recorded lines at the frames they were read.
#include <chrono>
#include <fstream>
#include <istream>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "app/ScriptDriver.h"

namespace cs {

class RecordReplay;
class Runtime;
class Window;

class GameLoop {
 public:
  GameLoop(Runtime& rt, Window* window, RecordReplay& session, const LaunchOptions& o);

  // A stop signal (Ctrl-C, a kill of the terminal) ends the run after the frame, as a quit does.
  static void CatchStopSignals();

  ScriptDriver& driver() { return driver_; }
  // One whole frame: the window's events, the step, the picture, a due screenshot.
  void Frame();
  // The start-up scene runs until it hands over (or waits for the player's answer); then one more
  // frame starts the next scene, so a script's first command sees a started game.
  void RunStartupScene();
  // The script's lines (none: the window alone) until a quit, the script's end or the replay's.
  void Run(std::istream* script);
  // The end of a recorded or replayed session: 0, or 1 when a replay parted from its recording.
  int End();

 private:
  // One line answered on standard output; a `kill` ends the process here.
  void Answer(const std::string& line);
  void Replay();
  void WindowLoop(std::istream* script);

  Runtime& rt_;
  Window* window_;
  RecordReplay& session_;
  bool headless_;
  double shotAfter_;
  std::string shotFile_;
  bool quit_ = false, kill_ = false;
  std::optional<std::string> parted_;  // why a replay parted from its recording
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  ScriptDriver driver_;
};

// The script named by --script: standard input for "-", else the file. Ends the start when the
// file cannot be read.
struct ScriptInput {
  std::ifstream file;
  std::istream* stream = nullptr;
};
std::optional<int> OpenScript(const LaunchOptions& o, ScriptInput& in);

}  // namespace cs
