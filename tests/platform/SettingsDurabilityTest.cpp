// Kills a process that saves settings every frame and checks that the file is intact and
// holds every frame but at most the last one the process announced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "TempDir.h"
#include "platform/log/Debug.h"
#include "platform/storage/SettingsStore.h"

extern char** environ;

namespace cs {
namespace {

// Runs the writer, lets it get past `killAfter` frames (plus a random pause), kills it and
// returns the last frame number it announced, or -1 on trouble.
int RunWriterAndKill(const std::filesystem::path& db, int killAfter, int extraMicros) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  const std::string program = CS_TOOLS_DIR "/settings_writer";
  const std::string dbArg = db.string();
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dbArg.c_str()), nullptr};
  pid_t child = -1;
  int rc = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    ADD_FAILURE() << "cannot start " << program << ": " << rc;
    return -1;
  }

  FILE* out = ::fdopen(fds[0], "r");
  int last = -1;
  int seen = 0;
  char line[64];
  while (std::fgets(line, sizeof line, out)) {
    last = std::atoi(line);
    if (++seen >= killAfter) break;
  }
  if (extraMicros > 0) {
    // Keep draining so the writer runs on through the pause instead of blocking on the pipe.
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(extraMicros);
    while (std::chrono::steady_clock::now() < until) {
      while (std::fgets(line, sizeof line, out)) last = std::atoi(line);
      std::clearerr(out);
    }
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::fclose(out);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended on its own, status " << status;
  return last;
}

std::string RawIntegrityCheck(const std::filesystem::path& db) {
  sqlite3* raw = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open(db.c_str(), &raw) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
      result = sqlite3_errmsg(raw);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(raw);
  return result;
}

TEST(SettingsDurability, KilledWriterLosesAtMostTheLastFrame) {
  test::TempDir dir;
  const auto db = dir / "settings.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  // Later runs continue the same file, so each also checks a store that survived a kill.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const int killAfter = 300 + static_cast<int>(rng() % 100);
    const int extraMicros = run == 0 ? 0 : static_cast<int>(rng() % 3000);
    const int announced = RunWriterAndKill(db, killAfter, extraMicros);
    ASSERT_GT(announced, 0);

    EXPECT_EQ(RawIntegrityCheck(db), "ok");

    SettingsStore::ResetForTests();
    LogCapture capture;
    ASSERT_TRUE(SettingsStore::Open(db));
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
    const int frame = SettingsStore::GetInt("frame");
    EXPECT_GE(frame, announced - 1) << "announced " << announced;
    // One frame's writes are one transaction: all of the last frame or none.
    EXPECT_EQ(SettingsStore::GetFloat("f"), static_cast<float>(frame) * 0.5f);
    EXPECT_EQ(SettingsStore::GetString("s"), "v" + std::to_string(frame));
    int missing = 0;
    for (int i = 1; i <= frame; ++i)
      if (SettingsStore::GetInt("k" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0) << "of " << frame << " frames";
    EXPECT_FALSE(SettingsStore::HasKey("k" + std::to_string(frame + 1)));
    SettingsStore::ResetForTests();
  }
}

}  // namespace
}  // namespace cs
