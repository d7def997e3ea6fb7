#pragma once
// The game binary headless under a script fed one command at a time, for scenarios whose next
// press depends on what the game answered (which payment a customer holds out, what it owes).
#include <sys/types.h>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cs::test {

class GameSession {
 public:
  // `extra` goes on the command line after the usual options (a screen size, a safe area).
  explicit GameSession(const std::filesystem::path& dataDir, int seed = 7,
                       const std::vector<std::string>& extra = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sends one command and waits for its reply; a comment or blank line gets none (null).
  nlohmann::json Send(const std::string& command);
  // A query's value (the reply's "value"), expecting it to succeed.
  nlohmann::json Value(const std::string& command);
  // Ends the run with `quit` and waits for the process; its exit code.
  int Quit();
  // Stops the process with SIGKILL, as a crash would, unless it has ended already, and waits
  // for it; whether it was still running. Safe to call from another thread only before Quit.
  bool KillNow();
  // Waits for a process that stopped on its own (after the driver's `kill`) and forgets it.
  void Reap();
  pid_t pid() const { return pid_; }
  // Stops the run at once with `kill` (no quit handlers) and waits for the process.
  void Kill();

 private:
  int Stop(const char* command);
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

}  // namespace cs::test
