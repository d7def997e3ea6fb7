#pragma once
// Where the game keeps the player's files and where it finds what it reads from disk.
#include <filesystem>
#include <string>
#include <vector>

namespace cs {

// The player's files, all in one per-user data folder (on Linux under $XDG_DATA_HOME, by default
// ~/.local/share). Nothing the package installs lives there, so removing the package leaves them.
struct GamePaths {
  std::filesystem::path dataFolder;
  std::filesystem::path settings;
  std::filesystem::path log;
  std::filesystem::path analytics;
  std::filesystem::path crashReport;
};

GamePaths PathsIn(const std::filesystem::path& dataFolder);

// What `cornershop --paths` prints: one "what: where" line each.
std::string DescribePaths(const GamePaths& paths);

// The folders the HUD's font is looked for in: the one shipped beside the installed game
// (<prefix>/share/cornershop/fonts, found from the executable's own folder), then the system's,
// which the fonts-dejavu-core package fills.
std::vector<std::filesystem::path> FontFolders();

}  // namespace cs
