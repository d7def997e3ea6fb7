#pragma once
// The include rules between the source folders: the game's folders form layers with no cycle,
// only platform/ sees the third-party libraries, and platform/ never reaches up into the game.
// The check reads the #include lines of a source tree, so it runs on the real tree as well as on
// small trees a test writes into a temporary directory.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cs::layers {

// The game's folders, bottom to top: a folder may include itself and anything before it here.
// platform/ sits below them all. The README's layout section draws the same list; a change to
// one is a change to both.
inline constexpr std::string_view kLayerOrder[] = {"core",    "services",  "hud",     "catalog",
                                                   "floor",   "customers", "ambient", "game",
                                                   "content", "app"};

struct Problem {
  std::string file;  // relative to the scanned root, with '/' separators
  int line = 0;
  std::string message;
};

// Every rule broken in the tree under `root`, sorted by file and line. Folders of the game or of
// platform/ that do not exist are skipped; tests/ and bench/ are not scanned.
std::vector<Problem> CheckTree(const std::filesystem::path& root);

// "platform < core < ... < app", for messages.
std::string LayerOrderText();

// One problem a line, "file:line: message", for failure messages.
std::string Describe(const std::vector<Problem>& problems);

}  // namespace cs::layers
