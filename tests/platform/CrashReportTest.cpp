// A fault leaves a report in the data folder: the signal, the program's build id and load
// address, a backtrace that names the failing function, and the log's last lines. The next
// start moves it to a dated name and says where.
#include "platform/log/CrashReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <regex>

#include "Shell.h"
#include "TempDir.h"

namespace cs::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Fault {
  const char* how;
  int signal;
  const char* reported;
  const char* frame;  // a function the backtrace must name; empty when the fault is in libc
  bool showsMain;     // a deep stack leaves main out of the frames reported
};

class CrashReportFault : public ::testing::TestWithParam<Fault> {};

TEST_P(CrashReportFault, LeavesTheSignalTheBacktraceAndTheLogsLastLines) {
  const Fault& f = GetParam();
  TempDir dir;
  fs::path report = dir / "crash.txt", log = dir / "cornershop.log";
  // The sanitizers would take the fault themselves; the game's handler is what is tested.
  std::string env = std::string("ASAN_OPTIONS=") +
                    (getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "") +
                    ":handle_segv=0:handle_abort=0:detect_leaks=0 ";
  ShellRun run =
      RunShell(env + "sh -c " +
               Quoted("exec " + Quoted(std::string(CS_TOOLS_DIR) + "/crash_child") + " " +
                      Quoted(report.string()) + " " + Quoted(log.string()) + " " + f.how) +
               "; echo \"exit $?\"");
  // sh reports a death by signal N as 128 + N.
  EXPECT_THAT(run.output, HasSubstr("exit " + std::to_string(128 + f.signal))) << run.output;
  ASSERT_TRUE(fs::exists(report)) << run.output;
  std::string text = ReadBytes(report);
  EXPECT_THAT(text, HasSubstr(std::string("Corner Shop crashed: ") + f.reported));
  EXPECT_TRUE(std::regex_search(text, std::regex("\nbuild id: [0-9a-f]{16,}\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\nprogram loaded at: 0x[0-9a-f]+\n"))) << text;
  if (f.showsMain) {
    EXPECT_THAT(text, HasSubstr("crash_child(main+"));
  }
  if (*f.frame) {
    EXPECT_THAT(text, HasSubstr(f.frame));
  }
  EXPECT_THAT(text, HasSubstr(std::string("[info] About to fail by ") + f.how + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CrashReportFault,
    ::testing::Values(Fault{"null-write", SIGSEGV, "SIGSEGV (a bad memory access) at address 0x0",
                            "CrashByNullWrite", true},
                      Fault{"abort", SIGABRT, "SIGABRT (the program aborted)", "", true},
                      Fault{"stack-overflow", SIGSEGV, "SIGSEGV (a bad memory access) at address",
                            "CrashByStackOverflow", false}),
    [](const auto& info) {
      std::string name = info.param.how;
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

TEST(CrashReport, ALeftOverReportIsMovedToADatedNameOnceAndNothingElseIsTouched) {
  TempDir dir;
  fs::path report = dir / "crash.txt";
  EXPECT_EQ(CrashReport::TakeLeftOver(report), std::nullopt);

  WriteBytes(report, "first");
  auto first = CrashReport::TakeLeftOver(report);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(std::regex_match(first->filename().string(), std::regex(R"(crash-\d{8}-\d{6}\.txt)")))
      << *first;
  EXPECT_EQ(ReadBytes(*first), "first");
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(CrashReport::TakeLeftOver(report), std::nullopt);

  // A second report from the same second keeps the first one.
  WriteBytes(report, "second");
  fs::last_write_time(report, fs::last_write_time(*first));
  auto second = CrashReport::TakeLeftOver(report);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*second, *first);
  EXPECT_EQ(ReadBytes(*first), "first");
  EXPECT_EQ(ReadBytes(*second), "second");
}

}  // namespace
}  // namespace cs::test
