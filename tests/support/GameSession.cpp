/*
 * Runs the game as a child process and talks to it over two pipes, one line out and one JSON line
 * back. The constructor forks and wires the pipes to the child's standard input and output, while
 * its standard error goes to a file in the data directory. Send and Value carry the exchange; Stop
 * or Reap then closes the streams and collects the process, and a cleared pid_ turns later calls
 * into no-ops.
 */
#include "GameSession.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>

namespace cs::test {

GameSession::GameSession(const std::filesystem::path& dataDir, int seed,
                         const std::vector<std::string>& extra) {
  std::filesystem::create_directories(dataDir);
  int toGame[2], fromGame[2];
  if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
  std::string errFile = (dataDir / "test-stderr.txt").string();
  std::string seedText = std::to_string(seed), dir = dataDir.string();
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toGame[0], 0);
    dup2(fromGame[1], 1);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    close(toGame[1]);
    close(fromGame[0]);
    std::vector<const char*> argv = {CS_GAME_BINARY, "--headless", "--seed",   seedText.c_str(),
                                     "--data-dir",   dir.c_str(),  "--script", "-"};
    for (const std::string& arg : extra) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    execv(CS_GAME_BINARY, const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  // The parent gives up the child's ends; while it held a write end of the reply pipe, reads would
  // never reach end of file after the game exits.
  close(toGame[0]);
  close(fromGame[1]);
  in_ = fdopen(toGame[1], "w");
  out_ = fdopen(fromGame[0], "r");
}

GameSession::~GameSession() {
  if (pid_ > 0) Quit();
}

nlohmann::json GameSession::Send(const std::string& command) {
  if (!in_ || !out_) return nullptr;
  fputs((command + "\n").c_str(), in_);
  fflush(in_);
  // No reply comes for these lines, so reading on would block.
  if (command.empty() || command[0] == '#') return nullptr;
  std::string line;
  for (int c; (c = fgetc(out_)) != EOF && c != '\n';) line += static_cast<char>(c);
  // Parsing with exceptions off turns a malformed or empty line into a discarded value instead of
  // a throw.
  return nlohmann::json::parse(line, nullptr, false);
}

nlohmann::json GameSession::Value(const std::string& command) {
  nlohmann::json reply = Send(command);
  EXPECT_EQ(reply.value("ok", false), true) << command << ": " << reply.dump();
  return reply.is_object() ? reply.value("value", reply) : reply;
}

void GameSession::Kill() {
  Stop("kill");
}

int GameSession::Quit() {
  return Stop("quit");
}

int GameSession::Stop(const char* command) {
  if (pid_ <= 0) return -1;
  if (in_) {
    fputs((std::string(command) + "\n").c_str(), in_);
    fclose(in_);
    in_ = nullptr;
  }
  if (out_) {
    // Drains leftover replies until the game closes its output; a game blocked on a full pipe
    // could never exit, and waitpid would hang.
    for (int c; (c = fgetc(out_)) != EOF;) {
    }
    fclose(out_);
    out_ = nullptr;
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // Death by a signal gives -1, the same as having no process.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool GameSession::KillNow() {
  if (pid_ <= 0) return false;
  bool running = ::kill(pid_, SIGKILL) == 0;
  return running;
}

void GameSession::Reap() {
  if (pid_ <= 0) return;
  if (in_) fclose(in_);
  if (out_) fclose(out_);
  in_ = out_ = nullptr;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace cs::test
