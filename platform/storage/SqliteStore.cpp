#include "platform/storage/SqliteStore.h"

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/log/Debug.h"
#include "platform/storage/DataFile.h"

namespace cs {
namespace {

// Bumped whenever the table layout changes; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;
constexpr const char* kDamagedSuffix = ".corrupt";
// The store's one table as it is created; SQLite keeps this text in the schema.
constexpr const char* kSettingsTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID";
// What a batch runs; each is compiled once, when a batch first needs it.
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* kErase = "DELETE FROM settings WHERE key = ?1";

std::atomic<uint64_t> gWriterThreadCommits{0};
std::atomic<uint64_t> gCallerThreadCommits{0};
std::atomic<uint64_t> gFailedCommits{0};
std::atomic<uint64_t> gSubmitWaits{0};
// Set by the writer thread for itself, so a commit can tell which thread it runs on.
thread_local bool tIsWriterThread = false;

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int PrepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

enum class Verdict { kOk, kDamaged, kUnusable };

struct Outcome {
  Verdict verdict = Verdict::kOk;
  std::string reason;
};

// Corruption is the file's fault and calls for a fresh store; anything else (no permission, a
// full disk, another process holding a lock) may pass, so the file is left alone.
// Only a failure of the machine around the file (permissions, locks, the disk) leaves the file
// where it is, to be tried again next start. Anything the file's own bytes cause is damage:
// SQLite reports a broken header as "unsupported file format" and some broken pages as "out of
// memory", and a file kept in place after those would cost every later session its progress.
bool MachineFailure(int primary) {
  switch (primary) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

Outcome FromError(sqlite3* db, int rc, std::string_view step) {
  const int primary = rc & 0xff;
  Outcome outcome;
  outcome.verdict = MachineFailure(primary) ? Verdict::kUnusable : Verdict::kDamaged;
  outcome.reason = fmt::format("{} failed: {}", step, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return outcome;
}

Outcome Damaged(std::string reason) {
  return {Verdict::kDamaged, std::move(reason)};
}

// Runs a statement whose rows have one text column, collecting them.
Outcome QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
  Statement stmt(db, sql);
  if (stmt.PrepareResult() != SQLITE_OK) return FromError(db, stmt.PrepareResult(), sql);
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  if (rc != SQLITE_DONE) return FromError(db, rc, sql);
  return {};
}

Outcome Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FromError(db, rc, sql);
  return {};
}

// Lays out an empty database as ours.
Outcome CreateLayout(sqlite3* db) {
  const std::string create =
      fmt::format("BEGIN;{};PRAGMA user_version = {};COMMIT;", kSettingsTable, kSchemaVersion);
  Outcome o = Exec(db, create.c_str());
  if (o.verdict != Verdict::kOk && !sqlite3_get_autocommit(db))
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return o;
}

// True when the file just opened is empty and no log or journal beside it could give it content:
// a fresh store, with nothing in it to check or load. Asked of SQLite's own file layer, which
// looks at those files at the first read all the same.
bool NothingToRead(sqlite3* db) {
  sqlite3_file* main = nullptr;
  sqlite3_vfs* vfs = nullptr;
  sqlite3_int64 size = -1;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &main) != SQLITE_OK || !main ||
      !main->pMethods || main->pMethods->xFileSize(main, &size) != SQLITE_OK || size != 0)
    return false;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs)
    return false;
  const std::string name = sqlite3_db_filename(db, "main");
  for (const char* beside : {"-wal", "-journal"}) {
    int exists = 1;
    const std::string path = name + beside;
    if (vfs->xAccess(vfs, path.c_str(), SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK || exists)
      return false;
  }
  return true;
}

// Checks that the file is a healthy database laid out as we lay it out, creating the layout
// in an empty file.
Outcome CheckAndPrepareSchema(sqlite3* db) {
  std::vector<std::string> rows;
  if (Outcome o = QueryTexts(db, "PRAGMA integrity_check", &rows); o.verdict != Verdict::kOk)
    return o;
  if (rows.empty() || rows.front() != "ok")
    return Damaged("integrity check: " + (rows.empty() ? std::string("no answer") : rows.front()));
  // A header naming a file format newer than SQLite writes opens for reading only (known once
  // the check above has read it); nothing saved into it would last.
  if (sqlite3_db_readonly(db, "main") == 1) return Damaged("the file format is read-only");

  rows.clear();
  if (Outcome o = QueryTexts(db, "PRAGMA user_version", &rows); o.verdict != Verdict::kOk) return o;
  const std::string version = rows.empty() ? "0" : rows.front();
  rows.clear();
  if (Outcome o = QueryTexts(db, "SELECT sql FROM sqlite_schema", &rows); o.verdict != Verdict::kOk)
    return o;

  if (rows.empty() && version == "0") return CreateLayout(db);
  if (version != std::to_string(kSchemaVersion))
    return Damaged(fmt::format("schema version {} instead of {}", version, kSchemaVersion));
  // Our table alone, declared as we declare it. Every save goes through it: a view in its place
  // or a trigger on it could turn saves away, an index could make one save replace another, a
  // column declared otherwise could change what a value reads back as.
  if (rows != std::vector<std::string>{kSettingsTable})
    return Damaged("the schema is not the settings table alone");
  return {};
}

Outcome LoadEntries(sqlite3* db, const std::filesystem::path& file,
                    std::vector<std::pair<std::string, SettingValue>>* entries) {
  Statement stmt(db, "SELECT key, kind, value FROM settings");
  if (stmt.PrepareResult() != SQLITE_OK) return FromError(db, stmt.PrepareResult(), "load");
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = stmt.get();
    // We write keys as text only. A key held as bytes would read back as the same text as a key
    // we write, and, coming after it in the table's order, would take its place at every start:
    // what the game saved under that key would seem lost.
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      Debug::LogWarningf("Settings store {}: ignoring an entry whose key is not text",
                         file.string());
      continue;
    }
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    const int64_t kind = sqlite3_column_int64(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (kind == 0 && type == SQLITE_INTEGER) {
      int64_t v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        entries->emplace_back(std::move(key), static_cast<int32_t>(v));
        continue;
      }
    } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      entries->emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
      continue;
    } else if (kind == 1 && type == SQLITE_NULL) {
      // SQLite stores a bound NaN as NULL.
      entries->emplace_back(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (kind == 2 && type == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      entries->emplace_back(std::move(key),
                            std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 2))));
      continue;
    }
    Debug::LogWarningf("Settings store {}: ignoring unreadable entry '{}'", file.string(), key);
  }
  if (rc != SQLITE_DONE) return FromError(db, rc, "load");
  return {};
}

// One attempt at opening `file` as our store. On success `*db` is the open connection.
Outcome TryOpen(const std::filesystem::path& file, sqlite3** db,
                std::vector<std::pair<std::string, SettingValue>>* entries) {
  *db = nullptr;
  // NOMUTEX: the connection is used by one thread at a time (this one, then the writer).
  int rc = sqlite3_open_v2(
      file.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    Outcome o = FromError(*db, rc, "open");
    o.verdict = Verdict::kUnusable;
    return o;
  }
  sqlite3_extended_result_codes(*db, 1);
  // A second copy of the game on the same data directory holds the lock only briefly.
  sqlite3_busy_timeout(*db, 2000);

  // The first start, and the one after a damaged file was set aside, make the layout at once:
  // checking an empty file costs more than the rest of the start. Should the file have been
  // written since it was found empty (another copy of the game starting at the same moment),
  // the layout cannot be made and the file is checked as any other.
  bool fresh = NothingToRead(*db);
  if (fresh && CreateLayout(*db).verdict != Verdict::kOk) fresh = false;
  if (!fresh) {
    if (Outcome o = CheckAndPrepareSchema(*db); o.verdict != Verdict::kOk) return o;
  }
  std::vector<std::string> mode;
  if (Outcome o = QueryTexts(*db, "PRAGMA journal_mode=WAL", &mode); o.verdict != Verdict::kOk)
    return o;
  if (mode.empty() || mode.front() != "wal") {
    Debug::LogWarningf("Settings store {}: no WAL journal (got '{}'); commits will be slower",
                       file.string(), mode.empty() ? "" : mode.front());
  }
  // Each commit survives a crash of the game without an fsync; Flush checkpoints (and so
  // syncs) for the moments a power cut matters, such as quitting.
  if (Outcome o = Exec(*db, "PRAGMA synchronous=NORMAL"); o.verdict != Verdict::kOk) return o;
  if (fresh) return {};  // the table was just made
  return LoadEntries(*db, file, entries);
}

void CloseDb(sqlite3*& db) {
  sqlite3_close_v2(db);
  db = nullptr;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(
    const std::filesystem::path& file, std::vector<std::pair<std::string, SettingValue>>* entries,
    bool* setAside) {
  if (setAside) *setAside = false;
  const std::string name = file.string();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    Debug::LogErrorf(
        "Settings store {} cannot be created ({}); settings will last only this session", name,
        ec.message());
    return nullptr;
  }

  sqlite3* db = nullptr;
  entries->clear();
  Outcome outcome = TryOpen(file, &db, entries);
  if (outcome.verdict == Verdict::kDamaged) {
    CloseDb(db);
    entries->clear();
    Debug::LogWarningf("Settings store {}: {}", name, outcome.reason);
    std::optional<std::filesystem::path> moved = MoveAside(file, kDamagedSuffix);
    if (!moved) {
      Debug::LogErrorf(
          "Settings store {} is damaged and cannot be moved aside; settings will last only "
          "this session",
          name);
      return nullptr;
    }
    // A log next to the damaged file would be replayed into the fresh one; it belongs with the
    // file it was written for.
    const std::filesystem::path wal = name + "-wal";
    if (std::filesystem::exists(wal, ec)) MoveAside(wal, kDamagedSuffix);
    // The shared-memory index only describes that log; it holds no data of its own.
    std::filesystem::remove(name + "-shm", ec);
    Debug::LogWarningf(
        "Settings store {} is damaged; moved aside to {}; starting from a fresh store", name,
        moved->string());
    if (setAside) *setAside = true;
    outcome = TryOpen(file, &db, entries);
  }
  if (outcome.verdict != Verdict::kOk) {
    CloseDb(db);
    entries->clear();
    Debug::LogErrorf("Settings store {} cannot be used ({}); settings will last only this session",
                     name, outcome.reason);
    return nullptr;
  }

  return std::unique_ptr<SqliteStore>(new SqliteStore(file, db));
}

// The thread that commits for every store. Started at the first hand-over, it is never stopped:
// a thread of each store's own cost more to start and join than opening the store does, and a
// store closed while the process exits (by a static's destructor) still needs it for its last
// commit. Each store has at most one job in flight, so a store is queued at most once.
class SqliteStore::Writer {
 public:
  static Writer& Get() {
    static Writer* const writer = new Writer;  // never destroyed, as said above
    return *writer;
  }

  // Has the thread run `store`'s job; the store waits for it before it goes.
  void Post(SqliteStore* store) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(store);
    }
    ready_.notify_one();
  }

 private:
  Writer() {
    std::thread([this] { Loop(); }).detach();
  }

  [[noreturn]] void Loop() {
    tIsWriterThread = true;
    std::unique_lock lock(mutex_);
    for (;;) {
      ready_.wait(lock, [this] { return !queue_.empty(); });
      SqliteStore* store = queue_.front();
      queue_.pop_front();
      lock.unlock();
      store->RunJob();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<SqliteStore*> queue_;
};

SqliteStore::SqliteStore(std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)), db_(db) {}

SqliteStore::~SqliteStore() {
  {
    // Once nothing is handed over or committing, the writer thread is done with this store.
    std::unique_lock lock(mutex_);
    workDone_.wait(lock, [this] { return !busy_; });
  }
  FinalizeStatements();
  if (db_) {
    // Closing the last connection checkpoints the log into the main file and removes it.
    if (sqlite3_close(db_) != SQLITE_OK)
      Debug::LogErrorf("Settings store {}: close failed: {}", file_.string(), sqlite3_errmsg(db_));
    db_ = nullptr;
  }
}

sqlite3_stmt* SqliteStore::Prepared(sqlite3_stmt*& slot, const char* sql) {
  // A failure leaves the slot null, to be tried again by the next batch.
  if (!slot) sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
  return slot;
}

void SqliteStore::FinalizeStatements() {
  for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &clear_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
}

uint64_t SqliteStore::HandOver(std::unique_lock<std::mutex>& lock, Job job) {
  if (busy_) {
    gSubmitWaits.fetch_add(1, std::memory_order_relaxed);
    workDone_.wait(lock, [this] { return !busy_; });
  }
  job_ = std::move(job);
  busy_ = true;
  Writer::Get().Post(this);
  return ++handedOver_;
}

void SqliteStore::Submit(SettingsBatch batch) {
  std::unique_lock lock(mutex_);
  HandOver(lock, Job{std::move(batch), false});
}

void SqliteStore::WaitForCommit() {
  std::unique_lock lock(mutex_);
  if (!busy_) return;
  gSubmitWaits.fetch_add(1, std::memory_order_relaxed);
  workDone_.wait(lock, [this] { return !busy_; });
}

void SqliteStore::CommitAndSync(SettingsBatch batch) {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = HandOver(lock, Job{std::move(batch), true});
  workDone_.wait(lock, [&] { return finished_ >= ticket; });
}

void SqliteStore::CommitNow(SettingsBatch batch) {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = HandOver(lock, Job{std::move(batch), false});
  workDone_.wait(lock, [&] { return finished_ >= ticket; });
}

void SqliteStore::RunJob() {
  std::unique_lock lock(mutex_);
  Job job = std::move(*job_);
  job_.reset();
  lock.unlock();
  Commit(std::move(job.batch));
  if (job.sync) Sync();
  lock.lock();
  busy_ = false;
  ++finished_;
  workDone_.notify_all();
  // Unlocking is the last this thread does with the store: its owner may now destroy it.
}

bool SqliteStore::ApplyInTransaction(const SettingsBatch& batch) {
  auto run = [](sqlite3_stmt* stmt) {
    if (!stmt) return false;  // not compiled; the batch is kept to retry
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  };
  // The way out is compiled before the way in, so no transaction is begun that cannot be undone.
  sqlite3_stmt* const rollback = Prepared(rollback_, "ROLLBACK");
  if (!rollback || !run(Prepared(begin_, "BEGIN IMMEDIATE"))) return false;
  bool ok = !batch.clearAll || run(Prepared(clear_, "DELETE FROM settings"));
  for (const auto& [key, value] : batch.ops) {
    if (!ok) break;
    sqlite3_stmt* const stmt = value ? Prepared(upsert_, kUpsert) : Prepared(erase_, kErase);
    if (!stmt) {
      ok = false;
      break;
    }
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
      if (const int32_t* i = std::get_if<int32_t>(&*value)) {
        sqlite3_bind_int(stmt, 3, *i);
      } else if (const float* f = std::get_if<float>(&*value)) {
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    ok = run(stmt);
  }
  if (ok && run(Prepared(commit_, "COMMIT"))) return true;
  run(rollback);
  return false;
}

void SqliteStore::Commit(SettingsBatch batch) {
  if (!retry_.Empty()) {
    // Older failed changes go first so that this frame's values win.
    if (!batch.clearAll) {
      retry_.ops.insert(retry_.ops.end(), std::make_move_iterator(batch.ops.begin()),
                        std::make_move_iterator(batch.ops.end()));
      batch = std::move(retry_);
    }
    retry_ = {};
  }
  if (batch.Empty()) return;
  if (ApplyInTransaction(batch)) {
    (tIsWriterThread ? gWriterThreadCommits : gCallerThreadCommits)
        .fetch_add(1, std::memory_order_relaxed);
    if (failing_) Debug::Logf("Settings store {}: saving works again", file_.string());
    failing_ = false;
    return;
  }
  gFailedCommits.fetch_add(1, std::memory_order_relaxed);
  if (!failing_) {
    // Logged once per run of failures; a full disk would otherwise log every frame.
    Debug::LogErrorf("Settings store {}: saving failed ({}); keeping the changes to retry",
                     file_.string(), sqlite3_errmsg(db_));
  }
  failing_ = true;
  retry_ = std::move(batch);
}

void SqliteStore::Sync() {
  // The checkpoint syncs the log, copies it into the main file and syncs that too.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Debug::LogErrorf("Settings store {}: sync failed: {}", file_.string(), sqlite3_errmsg(db_));
}

SqliteStore::Counters SqliteStore::DebugCounters() {
  Counters c;
  c.writerThreadCommits = gWriterThreadCommits.load(std::memory_order_relaxed);
  c.callerThreadCommits = gCallerThreadCommits.load(std::memory_order_relaxed);
  c.failedCommits = gFailedCommits.load(std::memory_order_relaxed);
  c.submitWaits = gSubmitWaits.load(std::memory_order_relaxed);
  return c;
}

}  // namespace cs
