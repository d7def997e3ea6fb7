#pragma once
// Runs the game binary headless under a script and collects its JSON replies.
#include <filesystem>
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

}  // namespace cs::test
