#include "platform/storage/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "TempDir.h"
#include "platform/log/Debug.h"
#include "platform/storage/SqliteStore.h"

namespace cs {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using ::testing::StartsWith;

// Runs SQL on the file through a connection of its own, as another process would see it.
void RawExec(const std::filesystem::path& db, const std::string& sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  // SQLite allocates the error text and the caller must free it; freeing null does nothing, so
  // success needs no branch.
  sqlite3_free(error);
  sqlite3_close(raw);
}

// Opens the file read-only on its own connection, so it sees committed rows and not the store's
// memory. A file that cannot be opened or has no settings table counts as not holding the key,
// which lets tests poll it.
bool RawHasKey(const std::filesystem::path& db, const std::string& key) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, and it must be closed all the
    // same.
    sqlite3_close(raw);
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(raw, "SELECT 1 FROM settings WHERE key = ?1", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    // The key is bound with its length instead of being pasted into the SQL, so quotes or NUL
    // bytes in it do no harm.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    found = sqlite3_step(stmt) == SQLITE_ROW;
  }
  // The statement has to go before the connection, since SQLite refuses to close a connection that
  // still has statements.
  sqlite3_finalize(stmt);
  sqlite3_close(raw);
  return found;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { SettingsStore::ResetForTests(); }
  void TearDown() override { SettingsStore::ResetForTests(); }

  // Drops memory and loads the file again, so what follows reads what reached the disk.
  void Reopen() {
    // The reset also saves pending changes: some tests set a value, call Reopen without EndFrame
    // and expect to read the value back.
    SettingsStore::ResetForTests();
    ASSERT_TRUE(SettingsStore::Open(db_));
  }

  TempDir dir_;
  // Built from dir_, so it must stay declared after it; members are initialised in order of
  // declaration.
  const std::filesystem::path db_ = dir_ / "settings.db";
};

TEST_F(SettingsStoreTest, AbsentKeysReturnTheCallersDefault) {
  // The memory pass comes first, because the store is not open yet at that point.
  for (bool onDisk : {false, true}) {
    SCOPED_TRACE(onDisk ? "file store" : "memory store");
    if (onDisk) {
      ASSERT_TRUE(SettingsStore::Open(db_));
    }
    EXPECT_FALSE(SettingsStore::HasKey("missing"));
    EXPECT_EQ(SettingsStore::GetInt("missing"), 0);
    EXPECT_EQ(SettingsStore::GetInt("missing", 7), 7);
    EXPECT_EQ(SettingsStore::GetFloat("missing"), 0.f);
    EXPECT_EQ(SettingsStore::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(SettingsStore::GetString("missing"), "");
    EXPECT_EQ(SettingsStore::GetString("missing", "none"), "none");
  }
}

// A key holds one value of one kind: reads of any other kind get the default, and writing
// another kind replaces the value rather than adding a second one.
TEST_F(SettingsStoreTest, ReadsOfAnotherKindReturnTheDefault) {
  // Each row lists what the three getters return after the write. The defaults passed below (-1,
  // -1 and "dflt") differ from all the written values, so a default cannot be mistaken for a
  // stored one.
  const struct {
    const char* name;
    std::function<void()> write;
    int32_t intRead;
    float floatRead;
    std::string stringRead;
  } cases[] = {
      {"int", [] { SettingsStore::SetInt("k", 5); }, 5, -1.f, "dflt"},
      {"float", [] { SettingsStore::SetFloat("k", 5.f); }, -1, 5.f, "dflt"},
      {"string", [] { SettingsStore::SetString("k", "5"); }, -1, -1.f, "5"},
      {"int over string",
       [] {
         SettingsStore::SetString("k", "5");
         SettingsStore::SetInt("k", 6);
       },
       6, -1.f, "dflt"},
      {"float over int",
       [] {
         SettingsStore::SetInt("k", 5);
         SettingsStore::SetFloat("k", 0.5f);
       },
       -1, 0.5f, "dflt"},
  };
  ASSERT_TRUE(SettingsStore::Open(db_));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore::DeleteAll();
    c.write();
    // The first pass reads what the write left in memory, the second what was loaded from the
    // file, so the kind must survive the round trip as well as the value.
    for (bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "after reopening" : "in memory");
      if (reopened) {
        SettingsStore::EndFrame();
        Reopen();
      }
      EXPECT_TRUE(SettingsStore::HasKey("k"));
      EXPECT_EQ(SettingsStore::GetInt("k", -1), c.intRead);
      EXPECT_EQ(SettingsStore::GetFloat("k", -1.f), c.floatRead);
      EXPECT_EQ(SettingsStore::GetString("k", "dflt"), c.stringRead);
    }
  }
}

TEST_F(SettingsStoreTest, EdgeValuesAndHostileKeysSurviveTheFile) {
  // The length is given because construction from a plain literal would stop at the NUL. The 7
  // bytes are "key", the NUL and "nul".
  const std::string nulKey("key\0nul", 7);
  const std::string nulValue("a\0b", 3);
  // Pasted into a quoted SQL literal, this key would end the statement and drop the table; it must
  // be stored as ordinary text.
  const std::string sqlKey = "x'); DROP TABLE settings; --";
  const std::string longValue(10000, 'z');
  constexpr float kDenorm = std::numeric_limits<float>::denorm_min();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  ASSERT_TRUE(SettingsStore::Open(db_));
  SettingsStore::SetInt("min", std::numeric_limits<int32_t>::min());
  SettingsStore::SetInt("max", std::numeric_limits<int32_t>::max());
  SettingsStore::SetFloat("negzero", -0.f);
  // SQLite turns a NaN bound as a double into NULL, so getting a NaN back is not a given.
  SettingsStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  SettingsStore::SetFloat("inf", -kInf);
  SettingsStore::SetFloat("denorm", kDenorm);
  SettingsStore::SetFloat("third", 1.f / 3.f);
  SettingsStore::SetString("empty", "");
  SettingsStore::SetString(nulKey, nulValue);
  SettingsStore::SetString(sqlKey, "\xc3\xa9t\xc3\xa9");
  SettingsStore::SetString("long", longValue);
  SettingsStore::SetInt("", 1);
  SettingsStore::EndFrame();
  Reopen();

  EXPECT_EQ(SettingsStore::GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(SettingsStore::GetInt("max"), std::numeric_limits<int32_t>::max());
  // -0.f compares equal to 0.f, so the sign bit is checked. The default of 1 has that bit clear,
  // so a lost key fails here too.
  EXPECT_TRUE(std::signbit(SettingsStore::GetFloat("negzero", 1.f)));
  EXPECT_TRUE(std::isnan(SettingsStore::GetFloat("nan")));
  EXPECT_EQ(SettingsStore::GetFloat("inf"), -kInf);
  EXPECT_EQ(SettingsStore::GetFloat("denorm"), kDenorm);
  EXPECT_EQ(SettingsStore::GetFloat("third"), 1.f / 3.f);
  EXPECT_TRUE(SettingsStore::HasKey("empty"));
  EXPECT_EQ(SettingsStore::GetString("empty", "dflt"), "");
  EXPECT_EQ(SettingsStore::GetString(nulKey), nulValue);
  // If the key with the NUL had been cut short on its way to the file, it would now exist as
  // "key".
  EXPECT_FALSE(SettingsStore::HasKey("key"));
  EXPECT_EQ(SettingsStore::GetString(sqlKey), "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(SettingsStore::GetString("long"), longValue);
  EXPECT_EQ(SettingsStore::GetInt(""), 1);
}

TEST_F(SettingsStoreTest, DeletionsPersist) {
  ASSERT_TRUE(SettingsStore::Open(db_));
  for (const char* key : {"a", "b", "c"}) SettingsStore::SetInt(key, 1);
  SettingsStore::EndFrame();
  // The key was committed in an earlier frame, so the deletion has to reach the file and not just
  // cancel a pending write.
  SettingsStore::DeleteKey("b");
  SettingsStore::EndFrame();
  Reopen();
  EXPECT_TRUE(SettingsStore::HasKey("a"));
  EXPECT_FALSE(SettingsStore::HasKey("b"));

  // Within one frame: set then delete, and delete everything then set again.
  SettingsStore::SetInt("d", 1);
  SettingsStore::DeleteKey("d");
  SettingsStore::DeleteAll();
  // The order within the frame must be kept: DeleteAll removes everything before it, including "a"
  // and "c" from the file, but not this later write.
  SettingsStore::SetInt("e", 2);
  SettingsStore::EndFrame();
  Reopen();
  EXPECT_FALSE(SettingsStore::HasKey("a"));
  EXPECT_FALSE(SettingsStore::HasKey("c"));
  EXPECT_FALSE(SettingsStore::HasKey("d"));
  EXPECT_EQ(SettingsStore::GetInt("e"), 2);
}

// The frame thread only hands changes over: they reach the file at EndFrame, without a Flush,
// and the commit runs on the writer thread.
TEST_F(SettingsStoreTest, EndFrameCommitsTheFrameOnTheWriterThread) {
  ASSERT_TRUE(SettingsStore::Open(db_));
  // The counters are compared as differences, so commits made before this point do not matter.
  const auto before = SqliteStore::DebugCounters();
  SettingsStore::SetInt("a", 1);
  SettingsStore::SetFloat("b", 2.f);
  SettingsStore::SetString("c", "3");
  // Gives the writer thread time to commit too early, if it were going to; without the pause the
  // next check could pass by luck.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(RawHasKey(db_, "a")) << "written before the frame ended";

  SettingsStore::EndFrame();
  // The commit happens on another thread, so the test polls for it. The deadline turns a commit
  // that never comes into a failure instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!RawHasKey(db_, "c") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(RawHasKey(db_, "a"));
  EXPECT_TRUE(RawHasKey(db_, "c"));

  // Frames without changes commit nothing.
  SettingsStore::EndFrame();
  SettingsStore::Flush();
  const auto after = SqliteStore::DebugCounters();
  // Three changes in one frame make a single commit, and neither the empty frame nor the Flush
  // with nothing pending adds another.
  EXPECT_EQ(after.writerThreadCommits - before.writerThreadCommits, 1u) << "one per frame";
  EXPECT_EQ(after.callerThreadCommits, before.callerThreadCommits);
}

// A crash loses at most the last frame: once the frame after a change has ended, the change is
// in the file, also when that next frame changed nothing (a piece put down, then a kill).
TEST_F(SettingsStoreTest, AFrameWithoutChangesLeavesThePreviousFrameInTheFile) {
  ASSERT_TRUE(SettingsStore::Open(db_));
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // A new key each time, so a row from an earlier round cannot satisfy the check.
    SettingsStore::SetString("pose" + std::to_string(i), std::string(4000, 'p'));
    SettingsStore::EndFrame();
    // This frame is empty, yet it may not return before the previous frame is in the file: the
    // check below follows at once, with no polling.
    SettingsStore::EndFrame();
    EXPECT_TRUE(RawHasKey(db_, "pose" + std::to_string(i)));
  }
}

// Flush, Commit (committed at once, no sync) and Close all put an unfinished frame's changes in
// the file before they return.
TEST_F(SettingsStoreTest, FlushCommitAndCloseSaveChangesOfAnUnfinishedFrame) {
  for (const std::string how : {"flushed", "committed", "closed"}) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(SettingsStore::Open(db_));
    SettingsStore::SetInt(how, 1);
    if (how == "closed") {
      SettingsStore::Close();
      EXPECT_FALSE(SettingsStore::IsOpen());
      EXPECT_EQ(SettingsStore::GetInt(how), 1) << "values stay in memory after Close";
    } else {
      if (how == "flushed")
        SettingsStore::Flush();
      else
        SettingsStore::Commit();
      EXPECT_TRUE(RawHasKey(db_, how));
    }
    Reopen();
    EXPECT_TRUE(SettingsStore::HasKey(how));
    SettingsStore::ResetForTests();
  }
}

TEST_F(SettingsStoreTest, OpenReplacesWhatMemoryHeld) {
  ASSERT_TRUE(SettingsStore::Open(db_));
  SettingsStore::SetInt("saved", 1);
  SettingsStore::Close();
  // Set after Close, so it has no file to go to and the next Open discards it.
  SettingsStore::SetInt("memory only", 2);
  ASSERT_TRUE(SettingsStore::Open(db_));
  EXPECT_EQ(SettingsStore::GetInt("saved"), 1);
  EXPECT_FALSE(SettingsStore::HasKey("memory only"));
}

// SQLite's unix layer reports a one-byte file as empty (it writes that byte itself on some file
// systems), so such a file holds no settings to lose and becomes the store as it is.
TEST_F(SettingsStoreTest, EmptyOrOneByteFileIsAFreshStoreNotDamage) {
  for (const char* bytes : {"", "e"}) {
    SCOPED_TRACE(std::string("file of ") + std::to_string(std::strlen(bytes)) + " bytes");
    SettingsStore::ResetForTests();
    WriteBytes(db_, bytes);
    LogCapture capture;
    ASSERT_TRUE(SettingsStore::Open(db_));
    SettingsStore::SetInt("a", 1);
    SettingsStore::Flush();
    EXPECT_TRUE(RawHasKey(db_, "a"));
    EXPECT_FALSE(std::filesystem::exists(db_.string() + ".corrupt"));
    EXPECT_TRUE(capture.Lines().empty());
    SettingsStore::ResetForTests();
    std::filesystem::remove(db_);
  }
}

// The store's file left by an earlier run, with a few keys and enough rows to span many pages.
void WriteGoodStore(const std::filesystem::path& db) {
  SettingsStore::ResetForTests();
  ASSERT_TRUE(SettingsStore::Open(db));
  for (int i = 0; i < 400; ++i)
    SettingsStore::SetString("old" + std::to_string(i), std::string(200, 'x'));
  // No EndFrame was called, so the rows depend on this reset to save them. It also lets go of the
  // file, which callers go on to alter directly.
  SettingsStore::ResetForTests();
}

// A row whose key is bytes spelling a key we write: it must not hide what is saved under it.
TEST_F(SettingsStoreTest, AKeyHeldAsBytesNeitherLoadsNorHidesTheSavedValue) {
  WriteGoodStore(db_);
  // SQLite never treats a BLOB as equal to TEXT, even with the same bytes, so this row and a text
  // key "name" can stand side by side in the table.
  RawExec(db_, "INSERT INTO settings VALUES(CAST('name' AS BLOB), 2, 'stale')");
  LogCapture capture;
  Reopen();
  EXPECT_FALSE(SettingsStore::HasKey("name"));
  EXPECT_TRUE(capture.Contains("Settings store " + db_.string() +
                               ": ignoring an entry whose key is not text"));
  SettingsStore::SetString("name", "saved");
  // The stale row may still be in the file when it is loaded again, and the text row has to win
  // over it.
  Reopen();
  EXPECT_EQ(SettingsStore::GetString("name"), "saved");
  // One odd row does not make the file damaged: the other settings are still there.
  EXPECT_EQ(SettingsStore::GetString("old0"), std::string(200, 'x'));
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreTakesOver) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"random bytes",
       [](const std::filesystem::path& db) {
         std::mt19937 rng(42);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteBytes(db, bytes);
       }},
      {"truncated database",
       [](const std::filesystem::path& db) {
         WriteGoodStore(db);
         std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
       }},
      {"database of something else",
       [](const std::filesystem::path& db) {
         RawExec(db,
                 "CREATE TABLE inventory(item TEXT, count INTEGER); INSERT INTO inventory "
                 "VALUES('old', 1)");
       }},
      {"settings table with other columns",
       [](const std::filesystem::path& db) {
         RawExec(db, "CREATE TABLE settings(name TEXT, v); PRAGMA user_version = 1");
       }},
      // Saves go through the settings table: anything else in the schema, or the table
      // declared otherwise, could turn them away or change what they keep.
      {"a view in the settings table's place",
       [](const std::filesystem::path& db) {
         WriteGoodStore(db);
         RawExec(db,
                 "ALTER TABLE settings RENAME TO kept; CREATE VIEW settings AS SELECT * FROM kept");
       }},
      {"a trigger that turns saves away",
       [](const std::filesystem::path& db) {
         WriteGoodStore(db);
         RawExec(db,
                 "CREATE TRIGGER turn_away BEFORE INSERT ON settings BEGIN SELECT RAISE(IGNORE); "
                 "END");
       }},
      {"settings table keeping values as text",
       [](const std::filesystem::path& db) {
         RawExec(db,
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "value TEXT) WITHOUT ROWID; PRAGMA user_version = 1; INSERT INTO settings "
                 "VALUES('old0', 2, 'x')");
       }},
      {"unknown layout version",
       [](const std::filesystem::path& db) {
         WriteGoodStore(db);
         RawExec(db, "PRAGMA user_version = 7");
       }},
      // SQLite answers "unsupported file format", not "corrupt", to a header like this one.
      {"header with a schema format no reader knows",
       [](const std::filesystem::path& db) {
         WriteGoodStore(db);
         std::string bytes = ReadBytes(db);
         bytes[44] = bytes[45] = bytes[46] = 0;
         bytes[47] = 99;
         WriteBytes(db, bytes);
       }},
      // SQLite opens a file written by a newer file format for reading only, and every later
      // write would fail: the settings saved this session would be gone at the next start.
      {"header with a write format no writer knows",
       [](const std::filesystem::path& db) {
         WriteGoodStore(db);
         std::string bytes = ReadBytes(db);
         bytes[18] = 63;
         WriteBytes(db, bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto db = dir / "settings.db";
    const std::filesystem::path aside = db.string() + ".corrupt";
    c.make(db);
    const std::string damagedBytes = ReadBytes(db);
    LogCapture capture;

    ASSERT_TRUE(SettingsStore::Open(db));

    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(ReadBytes(aside), damagedBytes) << "the damaged bytes are kept for a bug report";
    EXPECT_TRUE(capture.Contains("Settings store " + db.string() + " is damaged; moved aside to " +
                                 aside.string() + "; starting from a fresh store"));
    EXPECT_FALSE(SettingsStore::HasKey("old0"));
    SettingsStore::SetInt("new", 1);
    SettingsStore::ResetForTests();
    ASSERT_TRUE(SettingsStore::Open(db));
    EXPECT_EQ(SettingsStore::GetInt("new"), 1);
    EXPECT_EQ(capture.Count("Settings store " + db.string() + " is damaged; moved aside to " +
                            aside.string() + "; starting from a fresh store"),
              1u)
        << "the fresh store is not damaged";
    SettingsStore::ResetForTests();
  }
}

TEST_F(SettingsStoreTest, UnwritableLocationKeepsTheStoreInMemory) {
  const struct {
    const char* name;
    std::function<std::filesystem::path(const TempDir&)> make;
  } cases[] = {
      {"directory path runs through a file",
       [](const TempDir& dir) {
         // A regular file takes the place of the parent directory, so the database can be neither
         // created nor opened there.
         WriteBytes(dir / "file", "x");
         return dir / "file" / "settings.db";
       }},
      {"a directory where the file should be",
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir / "settings.db");
         return dir / "settings.db";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto db = c.make(dir);
    LogCapture capture;
    // A false result means that there is no file behind the store, not that it is unusable: the
    // writes and reads below still work from memory.
    EXPECT_FALSE(SettingsStore::Open(db));
    EXPECT_FALSE(SettingsStore::IsOpen());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_THAT(capture.Lines()[0], StartsWith("Settings store " + db.string() + " cannot be"));
    EXPECT_FALSE(std::filesystem::exists(db.string() + ".corrupt")) << "not ours to move";

    SettingsStore::SetInt("a", 3);
    // With no file open, ending a frame and flushing have nowhere to write, but they must leave
    // the values in memory as they are.
    SettingsStore::EndFrame();
    SettingsStore::Flush();
    EXPECT_EQ(SettingsStore::GetInt("a"), 3);
    SettingsStore::ResetForTests();
  }
}

}  // namespace
}  // namespace cs
