#pragma once
// The steps of a start before its first frame, in the order main takes them. A step that ends
// the start gives the exit status it ends with, having said why on standard error; none goes on.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GamePaths.h"
#include "app/LaunchOptions.h"

namespace cs {

class RecordReplay;
class Runtime;
class Window;

using StartEnd = std::optional<int>;

// What the steps settle for the rest of the run.
struct StartUp {
  std::filesystem::path dataDir;
  GamePaths paths;
  uint32_t seed = 0;
  // A person who started the game from the desktop sees a start failure in a box; a script or a
  // screenshot run has nobody to close one.
  bool mayShowBox = false;
};

// The data directory: the one asked for, the per-user one, or a replay's fresh one. A replay
// also brings back its recording's seed and notch.
StartEnd ChooseDataFolder(LaunchOptions& o, RecordReplay& session, StartUp& s);
StartEnd ApplySafeArea(const LaunchOptions& o);
// Where the player's files are; `--paths` prints them and ends the start.
StartEnd FindPlayerFiles(const LaunchOptions& o, StartUp& s);
StartEnd UseContentFolder(const LaunchOptions& o);
// The data directory, the log, the crash report's watch and the settings store.
StartEnd OpenPlayerFiles(const LaunchOptions& o, StartUp& s);
// The random draws from the seed asked for, or from a fresh one.
void SeedTheDraws(const LaunchOptions& o, StartUp& s);
// The data files are part of the build; a bad edit stops here with the file, entry and field.
StartEnd CheckDataFiles(const StartUp& s);
// The window, unless headless; a tap that no HUD widget takes goes to the collider under it.
StartEnd OpenWindow(const LaunchOptions& o, const StartUp& s, Runtime& rt,
                    std::unique_ptr<Window>& window);
// A recording starts, or a replay sets up what its session started with.
StartEnd BeginSession(RecordReplay& session, const StartUp& s, Runtime& rt, Window* window);
// The end of every run: quit handlers, the scene, the window, the settings and the log.
void ShutDown(Runtime& rt, std::unique_ptr<Window>& window);

}  // namespace cs
