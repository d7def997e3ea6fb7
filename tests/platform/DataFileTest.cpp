/*
 * Checks reading, replacing and setting aside whole files, and the choice of the data directory.
 * Each test works in its own temporary directory and looks at the disk with plain helpers, so the
 * code under test does not vouch for itself. LogCapture counts the log lines, because which
 * failures are logged is part of what is checked. Replacing a file is tested for its result, for
 * leftovers, and for surviving a writer that is killed halfway.
 */
#include "platform/storage/DataFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "TempDir.h"
#include "platform/log/Debug.h"
#include "platform/storage/DataDir.h"

namespace cs {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using ::testing::HasSubstr;

// Names in `dir` other than `keep`: temporary files must never be left behind.
std::vector<std::string> OtherEntries(const std::filesystem::path& dir, const std::string& keep) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
  return names;
}

TEST(ReadWholeFile, ReturnsBinaryContentOrNothingWhenUnreadable) {
  TempDir dir;
  // The length is given because the text holds a zero byte; without it the string would end after
  // "a".
  const std::string bytes("a\0b\r\n\xff", 6);
  WriteBytes(dir / "f.bin", bytes);
  WriteBytes(dir / "empty", "");
  const std::string big(300000, 'q');  // more than one read's worth
  WriteBytes(dir / "big", big);
  LogCapture capture;
  EXPECT_EQ(ReadWholeFile(dir / "f.bin"), bytes);
  EXPECT_EQ(ReadWholeFile(dir / "empty"), "");
  EXPECT_EQ(ReadWholeFile(dir / "big"), big);
  EXPECT_EQ(ReadWholeFile(dir / "missing"), std::nullopt);
  EXPECT_TRUE(capture.Lines().empty()) << "a missing file is normal, not an error";
  EXPECT_EQ(ReadWholeFile(dir.path()), std::nullopt);
  EXPECT_EQ(capture.Lines().size(), 1u) << "reading a directory is an error worth a line";
}

TEST(WriteWholeFileAtomic, ReplacesContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto file = dir / "save.json";
  WriteBytes(file, "old content that is longer than the new");
  ASSERT_TRUE(WriteWholeFileAtomic(file, "new"));
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_TRUE(OtherEntries(dir.path(), "save.json").empty());
}

TEST(WriteWholeFileAtomic, FailedRenameKeepsWhatWasThereAndCleansUp) {
  TempDir dir;
  // A directory in the way makes the final rename fail after the content was written.
  const auto target = dir / "save.json";
  // The directory is not empty, so a file cannot be renamed over it, and keep.txt shows whether
  // its content survived.
  std::filesystem::create_directory(target);
  WriteBytes(target / "keep.txt", "kept");
  LogCapture capture;

  EXPECT_FALSE(WriteWholeFileAtomic(target, "replacement"));
  EXPECT_EQ(ReadBytes(target / "keep.txt"), "kept");
  EXPECT_TRUE(OtherEntries(dir.path(), "save.json").empty());
  // An ASSERT, because the next line reads element 0.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_THAT(capture.Lines()[0], HasSubstr("Cannot write " + target.string() + ": rename"));
}

TEST(WriteWholeFileAtomic, MissingDirectoryFailsWithALog) {
  TempDir dir;
  LogCapture capture;
  // Missing parent directories are not created here, unlike in DataDir::Set.
  EXPECT_FALSE(WriteWholeFileAtomic(dir / "no" / "such" / "file", "x"));
  EXPECT_EQ(capture.Lines().size(), 1u);
}

// A writer killed at any moment must leave either the old or the new content, never a mix or
// a truncated file.
TEST(WriteWholeFileAtomic, KilledWriterLeavesOneCompleteVersion) {
  TempDir dir;
  const auto file = dir / "big.dat";
  const std::string a(1 << 20, 'a');
  const std::string b(1 << 20, 'b');
  ASSERT_TRUE(WriteWholeFileAtomic(file, a));
  std::mt19937 rng(std::random_device{}());
  for (int round = 0; round < 5; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child writes without end until it is killed. The file holds a at first, so the loop
      // starts with b and each write changes the content.
      for (int i = 0;; ++i) WriteWholeFileAtomic(file, i % 2 ? a : b);
    }
    // Waits 5 to 44 ms, so that the kill falls at a different point of the writing each round.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + rng() % 40));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Read only after waitpid has returned, when the child can no longer change the file.
    const std::string content = ReadBytes(file);
    EXPECT_TRUE(content == a || content == b)
        << "round " << round << ": " << content.size() << " bytes, mixed or truncated";
  }
}

TEST(MoveAside, PicksTheFirstFreeNameAndKeepsTheBytes) {
  const struct {
    int alreadyTaken;  // how many earlier copies sit there: ".bad", ".bad.1", ...
    const char* expectedSuffix;
  } cases[] = {{0, ".bad"}, {1, ".bad.1"}, {3, ".bad.3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedSuffix);
    TempDir dir;
    const auto file = dir / "store.db";
    // Makes the names in the order MoveAside tries them: i = 0 gives ".bad", i = 1 ".bad.1", i = 2
    // ".bad.2". With three taken, the first free one is ".bad.3".
    for (int i = 0; i < c.alreadyTaken; ++i)
      WriteBytes(file.string() + ".bad" + (i ? "." + std::to_string(i) : ""), "earlier");
    WriteBytes(file, "damaged bytes");
    LogCapture capture;

    auto moved = MoveAside(file, ".bad");

    const std::filesystem::path expected = file.string() + c.expectedSuffix;
    ASSERT_EQ(moved, expected);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadBytes(expected), "damaged bytes");
    // A copy set aside earlier must not be overwritten by the new one.
    if (c.alreadyTaken > 0) {
      EXPECT_EQ(ReadBytes(file.string() + ".bad"), "earlier");
    }
    EXPECT_TRUE(capture.Contains("Moved " + file.string() + " aside to " + expected.string()));
  }
}

TEST(MoveAside, MissingFileIsReportedNotInvented) {
  TempDir dir;
  LogCapture capture;
  EXPECT_EQ(MoveAside(dir / "missing", ".bad"), std::nullopt);
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.bad"));
}

class DataDirTest : public ::testing::Test {
 protected:
  // The directory is static state shared by the whole process. Without the reset, the check that
  // nothing is set yet would depend on which test ran before.
  void TearDown() override { DataDir::Reset(); }
  TempDir tmp_;
};

TEST_F(DataDirTest, SetCreatesTheDirectoryAndFileJoinsNames) {
  EXPECT_FALSE(DataDir::IsSet());
  const auto dir = tmp_ / "a" / "b";
  ASSERT_TRUE(DataDir::Set(dir));
  EXPECT_TRUE(DataDir::IsSet());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(DataDir::File("cornershop.log"), dir / "cornershop.log");
}

TEST_F(DataDirTest, RelativePathIsMadeAbsoluteAtOnce) {
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(tmp_.path());
  DataDir::Set("rel");
  // Put back before the check, both for the tests that follow and because a path still relative
  // would now resolve to somewhere else.
  std::filesystem::current_path(cwd);
  // A later change of working directory must not move the data.
  EXPECT_EQ(DataDir::Path(), tmp_ / "rel");
}

TEST_F(DataDirTest, UncreatableDirectoryIsLogged) {
  // A regular file stands where a parent directory is needed, so creating "data" below it has to
  // fail.
  WriteBytes(tmp_ / "file", "x");
  LogCapture capture;
  EXPECT_FALSE(DataDir::Set(tmp_ / "file" / "data"));
  EXPECT_EQ(capture.Lines().size(), 1u);
}

}  // namespace
}  // namespace cs
