#pragma once
// One game running headless under the script driver in its own process, fed one command at a
// time: the simulated player's only way into the game, so it plays through the same presses and
// taps a script or a person does.
#include <sys/types.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace cs::sim {

// The game stopped answering (it ended or crashed), or answered what a player cannot go on from.
struct GameFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class GameLink {
 public:
  // Starts `binary --headless --seed SEED --data-dir DIR --script -`; its log goes to `logFile`.
  GameLink(const std::filesystem::path& binary, const std::filesystem::path& dataDir, uint32_t seed,
           const std::filesystem::path& logFile);
  ~GameLink();
  GameLink(const GameLink&) = delete;
  GameLink& operator=(const GameLink&) = delete;

  // One command and its reply. Throws GameFailed when the game has gone.
  nlohmann::json Send(const std::string& command);
  // Several commands written at once and their replies in order: one wake-up of the game for all
  // of them, which counts on a busy machine. Each must succeed; their values as Value gives them.
  std::vector<nlohmann::json> Values(const std::vector<std::string>& commands);
  // A command that must succeed ({"ok":true}); its "value" when it has one, else the reply.
  nlohmann::json Value(const std::string& command);
  // A press or tap: the reason the game refused it, or empty when it was done. A press the game
  // could not even take (an inactive button) throws.
  std::string Press(const std::string& command);
  // Quits the game normally and waits for it; its exit status.
  int Quit();
  // The last commands sent and their replies, oldest first: what led to a failure.
  std::string Transcript() const;

 private:
  void Write(const std::string& command);
  nlohmann::json Read(const std::string& command);
  void Remember(const std::string& line);
  std::deque<std::string> recent_;
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

}  // namespace cs::sim
