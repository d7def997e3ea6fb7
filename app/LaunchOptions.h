#pragma once
// What the command line asks of a start: a window or headless, a script, a recording to make or
// one to replay, where the player's files live, the window's shape and a simulated notch.
#include <cstdint>
#include <optional>
#include <string>

namespace cs {

struct LaunchOptions {
  bool headless = false;
  std::string dataDir;
  std::string script;
  std::optional<uint32_t> seed;
  double shotAfter = -1;  // --screenshot-after: seconds of the run, then the file
  std::string shotFile;
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string safeArea;
  std::string record, replay;
  std::string contentDir;
  bool paths = false;
};

// Reads the command line into `o`. A start that ends here (help, the version, an option that
// does not parse) gives the exit status it ends with, having said why.
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& o);

// "L,T,R,B": the pixel insets of a simulated notch, as four numbers of 0 or more.
bool ParseSafeArea(const std::string& text, float out[4]);

}  // namespace cs
