/*
 * Checks where a logged line ends up: in the captures alive at that moment, on stderr and in the
 * log file. LogCapture records the bare text for comparison, while the console and file tests look
 * only for the message within the output. The console switch and the log file are shared by the
 * whole process, so a test that changes them restores them before it ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/log/Debug.h"

namespace cs {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(LogCapture, RecordsTheExactTextOfEveryLevel) {
  LogCapture capture;
  Debug::Log("plain line");
  Debug::LogWarning("a warning");
  Debug::LogError("an error");
  Debug::Logf("{} items at {:.2f}", 3, 1.5);
  EXPECT_THAT(capture.Lines(),
              ElementsAre("plain line", "a warning", "an error", "3 items at 1.50"));
  EXPECT_TRUE(capture.Contains("a warning"));
  // Exact means exact: neither a prefix nor a decorated form matches.
  EXPECT_FALSE(capture.Contains("plain"));
  EXPECT_FALSE(capture.Contains("[warning] a warning"));
}

TEST(LogCapture, CountsRepeatsAndSeesOnlyItsOwnLifetime) {
  Debug::Log("before");
  LogCapture outer;
  Debug::Log("same");
  {
    LogCapture inner;
    Debug::Log("same");
    // Captures nest: the inner one sees just the line logged during its own life, while the outer
    // one records that line too and ends with three.
    EXPECT_EQ(inner.Count("same"), 1u);
  }
  Debug::Log("same");
  EXPECT_EQ(outer.Count("same"), 3u);
  EXPECT_FALSE(outer.Contains("before"));
}

TEST(LogCapture, RecordsEveryLineFromConcurrentThreads) {
  LogCapture capture;
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, because the loop changes t while the threads already
    // started are still using it.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Debug::Logf("thread {}", t);
    });
  }
  // All threads must be finished before counting, or lines still on their way would be missed.
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(capture.Count("thread " + std::to_string(t)), static_cast<size_t>(kLines));
}

// The script driver owns stdout; a log line there would corrupt its JSON.
TEST(DebugConsole, WritesToStderrNeverStdout) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Debug::Log("to the console");
  Debug::SetConsoleEnabled(false);
  Debug::Log("silenced");
  Debug::SetConsoleEnabled(true);
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "");
  EXPECT_THAT(err, HasSubstr("to the console"));
  EXPECT_THAT(err, Not(HasSubstr("silenced")));
}

TEST(DebugFile, InitWritesEveryLineToTheFileInANewDirectory) {
  test::TempDir dir;
  // The "logs" directory does not exist yet, so Init has to create it before it can open the file.
  const auto file = dir / "logs" / "cornershop.log";
  Debug::Init(file);
  Debug::SetConsoleEnabled(false);
  Debug::Log("first");
  Debug::LogError("second");
  // Written through at once, before any close: the file must be useful after a crash.
  std::string content = test::ReadBytes(file);
  Debug::CloseLogFile();
  Debug::Log("after close");
  Debug::SetConsoleEnabled(true);

  EXPECT_THAT(content, HasSubstr("first\n"));
  EXPECT_THAT(content, HasSubstr("second\n"));
  EXPECT_THAT(test::ReadBytes(file), Not(HasSubstr("after close")));
}

TEST(DebugFile, UnopenableFileIsReportedAndLoggingContinues) {
  test::TempDir dir;
  // A regular file stands where a directory is needed, so the log path below it cannot be created.
  test::WriteBytes(dir / "plain-file", "x");
  const auto file = dir / "plain-file" / "cornershop.log";
  LogCapture capture;
  testing::internal::CaptureStderr();
  Debug::Init(file);
  Debug::Log("still logging");
  testing::internal::GetCapturedStderr();

  // The failure is itself a log line, and it comes before the message logged after Init.
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_THAT(capture.Lines()[0], HasSubstr("Cannot open log file " + file.string()));
  EXPECT_EQ(capture.Lines()[1], "still logging");
}

}  // namespace
}  // namespace cs
