/*
 * Runs the game as a child process and talks to it over two pipes, one command line out and one
 * line of JSON back. Replies carry no tag, so they are matched to commands by order alone: each
 * command written needs exactly one Read. Send, Values, Value and Press all rest on Write and
 * Read, which also note the traffic for Transcript. Quit ends the game in an orderly way, while
 * the destructor kills one that is still running.
 */
#include "app/simulate/GameLink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;

namespace cs::sim {

GameLink::GameLink(const std::filesystem::path& binary, const std::filesystem::path& dataDir,
                   uint32_t seed, const std::filesystem::path& logFile) {
  int toGame[2], fromGame[2];
  // Close-on-exec keeps spare pipe ends out of the child. If it held the write end of its own
  // input, it would never see that input end.
  if (pipe2(toGame, O_CLOEXEC) != 0) throw GameFailed("no pipe to the game");
  if (pipe2(fromGame, O_CLOEXEC) != 0) {
    close(toGame[0]);
    close(toGame[1]);
    throw GameFailed("no pipe from the game");
  }
  // These strings must outlive posix_spawn, because argv holds pointers into them.
  std::string exe = binary.string(), dir = dataDir.string(), seedText = std::to_string(seed);
  std::string log = logFile.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const char* argv[] = {exe.c_str(), "--headless", "--seed", seedText.c_str(), "--data-dir",
                        dir.c_str(), "--script",   "-",      nullptr};
  int failed =
      posix_spawn(&pid_, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent lets go of the child's ends; otherwise Read would never meet end of file after the
  // game has ended.
  close(toGame[0]);
  close(fromGame[1]);
  if (failed) {
    // A throwing constructor skips the destructor, so the remaining ends are closed here.
    pid_ = -1;
    close(toGame[1]);
    close(fromGame[0]);
    throw GameFailed("cannot start " + exe);
  }
  in_ = fdopen(toGame[1], "w");
  out_ = fdopen(fromGame[0], "r");
}

GameLink::~GameLink() {
  if (pid_ <= 0) return;
  // A run given up on mid-day: stop its game at once, it has nothing left to keep.
  kill(pid_, SIGKILL);
  if (in_) fclose(in_);
  if (out_) fclose(out_);
  int status = 0;
  waitpid(pid_, &status, 0);
}

nlohmann::json GameLink::Send(const std::string& command) {
  Write(command);
  // The stream to a pipe is buffered: without the flush the command would stay here while Read
  // waits for its answer.
  if (std::fflush(in_)) throw GameFailed("the game stopped reading (at \"" + command + "\")");
  return Read(command);
}

std::vector<nlohmann::json> GameLink::Values(const std::vector<std::string>& commands) {
  for (const std::string& c : commands) Write(c);
  if (std::fflush(in_)) throw GameFailed("the game stopped reading");
  std::vector<nlohmann::json> out;
  // A throw in this loop leaves the later replies unread, so the link is then out of step with its
  // commands.
  for (const std::string& c : commands) {
    nlohmann::json reply = Read(c);
    if (!reply.is_object() || reply.value("ok", false) != true)
      throw GameFailed("\"" + c + "\" failed: " + reply.dump());
    out.push_back(reply.contains("value") ? reply["value"] : reply);
  }
  return out;
}

void GameLink::Write(const std::string& command) {
  if (!in_ || !out_) throw GameFailed("the game is not running");
  Remember("> " + command);
  if (std::fputs(command.c_str(), in_) < 0 || std::fputc('\n', in_) == EOF)
    throw GameFailed("the game stopped reading (at \"" + command + "\")");
}

nlohmann::json GameLink::Read(const std::string& command) {
  std::string line;
  int c;
  while ((c = std::fgetc(out_)) != EOF && c != '\n') line += static_cast<char>(c);
  if (c == EOF) throw GameFailed("the game ended (at \"" + command + "\")");
  Remember("< " + line.substr(0, 6000));
  nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
  if (reply.is_discarded()) throw GameFailed("the game answered no JSON to \"" + command + "\"");
  return reply;
}

nlohmann::json GameLink::Value(const std::string& command) {
  nlohmann::json reply = Send(command);
  if (!reply.is_object() || reply.value("ok", false) != true)
    throw GameFailed("\"" + command + "\" failed: " + reply.dump());
  return reply.contains("value") ? reply["value"] : reply;
}

// A refusal is still a success to Value: {"ok":true,"value":{"refused":"closed"}} returns
// "closed", while "ok":false throws.
std::string GameLink::Press(const std::string& command) {
  nlohmann::json reply = Value(command);
  return reply.is_object() && reply.contains("refused") ? reply["refused"].get<std::string>() : "";
}

void GameLink::Remember(const std::string& line) {
  constexpr size_t kKept = 60;
  if (recent_.size() == kKept) recent_.pop_front();
  recent_.push_back(line);
}

std::string GameLink::Transcript() const {
  std::string out;
  for (const std::string& line : recent_) out += line + "\n";
  return out;
}

int GameLink::Quit() {
  if (pid_ <= 0) return -1;
  std::fputs("quit\n", in_);
  std::fclose(in_);
  in_ = nullptr;
  // Reads away what the game still prints, so it cannot block on a full pipe before it exits.
  while (std::fgetc(out_) != EOF) {
  }
  std::fclose(out_);
  out_ = nullptr;
  int status = 0;
  waitpid(pid_, &status, 0);
  // Tells the destructor that the process is already reaped and both streams are closed.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cs::sim
