#pragma once
// Runs the game binary headless under a script and collects its JSON replies.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cs::test {

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> replies;
  std::string stderrText;
};

GameRun RunGameScript(const std::filesystem::path& dataDir, const std::string& script,
                      const std::vector<std::string>& extraArgs = {});

// Runs a script whose lines may end in "=> label" and returns the replies by label (the "value"
// of a query, else the whole reply). Every command is expected to succeed.
std::map<std::string, nlohmann::json> PlayLabelled(const std::filesystem::path& dataDir,
                                                   const std::string& script);

// A paid box of `product` made to arrive, picked up and opened, as the player does it.
inline std::string FetchAndOpenBox(const std::string& product) {
  return "spawn box " + product +
         "\nwait 2\ngoto Box(Clone)\nframes 3\npress _interractButton\nframes 2\n"
         "press _openBoxButton\nframes 2\n";
}

// The script lines `times` times over (a press repeated for each product of a box, ...).
inline std::string Repeat(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

}  // namespace cs::test
