#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cs {

// One setting value. The index doubles as the kind stored on disk, so the order is fixed.
using SettingValue = std::variant<int32_t, float, std::string>;

// The changes of one frame: committed as one transaction, so a crash leaves either all of a
// frame's writes on disk or none of them.
struct SettingsBatch {
  bool clearAll = false;                                                 // applied before `ops`
  std::vector<std::pair<std::string, std::optional<SettingValue>>> ops;  // nullopt = delete

  bool Empty() const { return !clearAll && ops.empty(); }
};

// The settings file: SQLite in WAL mode plus the thread that commits batches, so the frame
// thread never waits on the disk. At most one batch is in flight: handing over a batch first
// waits for the previous one, which bounds what a crash can lose to the last frame.
//
// Opening does only what reading the file needs: the statements that write are compiled when
// the first batch needs them, and the writer thread, one serving every store the process opens,
// is started at the first hand-over and kept until the process ends. A start that only reads
// pays for neither, and a store opened again and again (the tests, the fuzzer) starts no thread.
class SqliteStore {
 public:
  // Opens or creates `file` and fills `entries` with what it holds. A damaged file (not a
  // database, failing the integrity check, or with a schema that is not ours) is moved aside
  // and replaced by a fresh one, and `*setAside` (when given) tells so. Returns null, after
  // logging, when no usable file can be had; the caller then keeps settings in memory.
  static std::unique_ptr<SqliteStore> Open(
      const std::filesystem::path& file, std::vector<std::pair<std::string, SettingValue>>* entries,
      bool* setAside = nullptr);

  // Commits whatever was handed over, then closes the file.
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Waits until the previous batch is committed (normally long done), hands `batch` to the
  // writer thread and returns without waiting for it.
  void Submit(SettingsBatch batch);
  // Returns once the batch handed over last is committed (normally long done), so a frame that
  // changed nothing still leaves the frame before it in the file.
  void WaitForCommit();
  // Commits `batch` (possibly empty) and returns once it and everything before it is synced to
  // the disk, so it survives a power cut as well as a crash.
  void CommitAndSync(SettingsBatch batch);
  // Commits `batch` (possibly empty) and returns once it and everything before it is committed:
  // it survives the game stopping at any moment, though not a power cut before the next sync.
  void CommitNow(SettingsBatch batch);

  const std::filesystem::path& File() const { return file_; }

  // Process-wide counts for benchmarks and tests. A commit made on any thread other than the
  // writer thread would show up in callerThreadCommits; it is expected to stay zero.
  struct Counters {
    uint64_t writerThreadCommits = 0;
    uint64_t callerThreadCommits = 0;
    uint64_t failedCommits = 0;
    uint64_t submitWaits = 0;  // hand-overs that found the previous batch still committing
  };
  static Counters DebugCounters();

 private:
  struct Job {
    SettingsBatch batch;
    bool sync = false;
  };

  class Writer;

  SqliteStore(std::filesystem::path file, sqlite3* db);
  // The statement in `slot`, compiled at its first use; null when it cannot be.
  sqlite3_stmt* Prepared(sqlite3_stmt*& slot, const char* sql);
  void FinalizeStatements();
  // Writer thread: commits the job handed over and tells the waiting callers.
  void RunJob();
  void Commit(SettingsBatch batch);
  bool ApplyInTransaction(const SettingsBatch& batch);
  void Sync();
  // Takes a slot for a job once the previous one is done; returns its ticket.
  uint64_t HandOver(std::unique_lock<std::mutex>& lock, Job job);

  const std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;

  std::mutex mutex_;
  std::condition_variable workDone_;
  std::optional<Job> job_;  // handed over, not yet picked up
  bool busy_ = false;       // a job is handed over or being committed
  uint64_t handedOver_ = 0;
  uint64_t finished_ = 0;

  // Writer thread only: changes whose commit failed, retried with the next batch.
  SettingsBatch retry_;
  bool failing_ = false;
};

}  // namespace cs
