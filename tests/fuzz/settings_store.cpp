// Fuzzes the settings store's loading of "settings.db": the bytes are the file found in the data
// directory at start-up. Whatever it holds, opening it gives a store backed by a file (a damaged
// one is set aside as settings.db.corrupt and a fresh store takes its place), a value saved then
// is there when the file is opened again, and the store the game wrote is never judged damaged.
//
// Speed matters here more than for the other targets, as every input costs two starts of the
// store. The store opens its file exactly as the game does, but:
// - SQLite works on the files in memory (support/WriteBackVfs.h), the disk brought up to date
//   whenever the store has no file open, so the store's own moving aside of a damaged file still
//   happens on the disk; the real layer's locks, syncs and shared-memory file cost several times
//   what the loader does;
// - SQLite takes its memory from the C library rather than the sanitizer (support/SqliteHeap.h);
//   the store's own memory stays checked, and so does its giving back all that SQLite held;
// - the loader is deterministic, so what an earlier input showed to pass passes again: the save
//   and the second start are skipped when the store holds, once opened, exactly what an earlier
//   input's store held and went on to pass with, and the second start alone when the data
//   directory it would find is one an earlier second start found and passed. Most damaged inputs
//   leave the same fresh store behind.
// One input in kUnchangedShare, picked by its bytes so that a saved input replays the same way,
// then runs again with none of that (SQLite's unix layer on the disk, its memory checked, both
// starts), and must load the same values and set aside the same files.
//
// For a long run, give each worker a CPU of its own and one shared corpus folder, for example
//   for cpu in 0 1 2 3; do taskset -c $cpu build/asan/fuzzers/fuzz_settings_store
//     -dict=tests/fuzz/settings_store.dict corpus tests/fuzz/seeds/settings_store & done
// (the two lines are one command).
//
// The seeds are stores as the game lays them out, made with the sqlite3 shell:
//   PRAGMA page_size=512; [PRAGMA journal_mode=WAL;]
//   CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)
//     WITHOUT ROWID;
//   PRAGMA user_version=1;
//   INSERT INTO settings VALUES('Money',1,412.5),('Level',0,3),('StoreName',2,'Corner');
// view.db holds the same rows in a table "kept" with "CREATE VIEW settings AS SELECT * FROM
// kept" in its place, trigger.db our table with "CREATE TRIGGER turn_away BEFORE INSERT ON
// settings BEGIN SELECT RAISE(IGNORE); END" on it; both are set aside. The found-*.db files are
// what two long runs (10.7 and 10.4 million inputs, the second after the store came to lay out
// an empty file without checking it) kept for reaching code of the loader the others do not.
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/SettingsStore.h"
#include "support/SqliteHeap.h"
#include "support/WriteBackVfs.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kUnchangedShare = 64;
constexpr size_t kRememberedSlots = 1 << 21;

// One data directory for the whole run, emptied before every input and removed at exit. It is
// in memory (/dev/shm) where the machine has that, as the store's own file work still reaches it.
class TempDataDir {
 public:
  TempDataDir() {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "cs-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) __builtin_trap();
    path_ = pattern;
  }
  ~TempDataDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& DataDir() {
  static const TempDataDir dir;
  return dir.path();
}

// The names in the data directory, sorted. Plain POSIX on a handle kept open, as this runs
// several times per input.
std::vector<std::string> Names() {
  static DIR* const d = ::opendir(DataDir().c_str());
  if (!d) __builtin_trap();
  ::rewinddir(d);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(d)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool SetAside(std::string_view name) {
  return name.find(".corrupt") != std::string_view::npos;
}

size_t SetAsideFiles(const std::vector<std::string>& names) {
  return static_cast<size_t>(std::count_if(names.begin(), names.end(), SetAside));
}

// The C++ library's hash of a byte string: built without the fuzzer's instrumentation, it costs
// a fraction of a loop here, which the fuzzer would trace byte by byte.
uint64_t HashBytes(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes);
}

// What a start of the store finds: every file but those set aside, by name and content.
uint64_t StartingState(const std::vector<std::string>& names) {
  uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](uint64_t part) { h = (h ^ part) * 1099511628211ull; };
  for (const std::string& name : names) {
    if (SetAside(name)) continue;
    const std::string content = cs::ReadWholeFile(DataDir() / name).value_or("");
    mix(HashBytes(name));
    mix(content.size());
    mix(HashBytes(content));
  }
  return h;
}

// What the store holds after a start: the files SQLite has in memory (the layer writes them
// back only when the store closes), the names on the disk but those set aside, and the values
// loaded. Kept apart from StartingState's digests by a different seed.
uint64_t OpenedState(const std::vector<std::string>& names,
                     const std::vector<std::string>& loaded) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ cs::fuzz::WriteBackVfsDigest();
  const auto mix = [&h](uint64_t part) { h = (h ^ part) * 1099511628211ull; };
  for (const std::string& name : names) {
    if (!SetAside(name)) mix(HashBytes(name));
  }
  mix(loaded.size());
  for (const std::string& value : loaded) mix(HashBytes(value));
  return h;
}

// Data directories whose second start passed, by StartingState. Open addressing in a table made
// once: a set growing by one node per input would look like a leak to the fuzzer, which then
// runs the input again to check.
class PassedStarts {
 public:
  bool Contains(uint64_t state) const {
    if (state == kEmpty) return false;  // never added
    for (size_t i = Slot(state);; i = (i + 1) % slots_.size()) {
      if (slots_[i] == state) return true;
      if (slots_[i] == kEmpty) return false;
    }
  }
  void Add(uint64_t state) {
    if (state == kEmpty) return;
    if (++used_ > slots_.size() / 2) {  // forgotten in one go when half full
      std::fill(slots_.begin(), slots_.end(), kEmpty);
      used_ = 1;
    }
    size_t i = Slot(state);
    while (slots_[i] != kEmpty && slots_[i] != state) i = (i + 1) % slots_.size();
    slots_[i] = state;
  }

 private:
  static constexpr uint64_t kEmpty = 0;
  size_t Slot(uint64_t state) const { return static_cast<size_t>(state % slots_.size()); }
  std::vector<uint64_t> slots_ = std::vector<uint64_t>(kRememberedSlots, kEmpty);
  size_t used_ = 0;
};

void WriteInput(const fs::path& file, const uint8_t* data, size_t size) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) __builtin_trap();
  if (size && ::write(fd, data, size) != static_cast<ssize_t>(size)) __builtin_trap();
  ::close(fd);
}

// Every value the store holds, as comparable text (a float by its bits, so NaN equals itself).
std::vector<std::string> Loaded() {
  std::vector<std::string> out;
  for (const std::string& key : cs::SettingsStore::Keys()) {
    const auto value = cs::SettingsStore::Lookup(key);
    std::string text = key + '\0' + static_cast<char>('0' + value->index());
    if (const float* f = std::get_if<float>(&*value)) {
      char bits[sizeof(float)];
      std::memcpy(bits, f, sizeof bits);
      text.append(bits, sizeof bits);
    } else if (const int32_t* i = std::get_if<int32_t>(&*value)) {
      text += std::to_string(*i);
    } else {
      text += std::get<std::string>(*value);
    }
    out.push_back(std::move(text));
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct Outcome {
  size_t setAside = 0;
  std::vector<std::string> loaded;
  bool operator==(const Outcome&) const = default;
};

struct Setup {
  sqlite3_vfs* layer;
  bool checkedHeap;
  bool collect;          // fill Outcome::loaded
  PassedStarts* passed;  // null: always make the second start
};

// Closes the store; everything SQLite held for it must be given back.
void CloseStore() {
  cs::SettingsStore::ResetForTests();
  if (cs::fuzz::SqliteMemoryHeld() != 0) __builtin_trap();
}

// Start-up on a data directory holding `data` as its settings file, a save, then the next start.
Outcome StartTwice(const uint8_t* data, size_t size, const Setup& setup) {
  cs::fuzz::UseSqliteHeap(setup.checkedHeap);
  if (sqlite3_vfs_register(setup.layer, 1) != SQLITE_OK) __builtin_trap();
  const fs::path& dir = DataDir();
  for (const std::string& name : Names()) ::unlink((dir / name).c_str());
  static const fs::path file = dir / "settings.db";
  WriteInput(file, data, size);

  Outcome outcome;
  cs::SettingsStore::ResetForTests();
  if (!cs::SettingsStore::Open(file)) __builtin_trap();
  const std::vector<std::string> names = Names();
  outcome.setAside = SetAsideFiles(names);
  if (setup.collect || setup.passed) outcome.loaded = Loaded();
  // The store as this start left it: an earlier input that left it just so went on through the
  // save and the next start, and they would go the same way again.
  uint64_t opened = 0;
  if (setup.passed) {
    opened = OpenedState(names, outcome.loaded);
    if (!setup.collect) outcome.loaded.clear();
    if (setup.passed->Contains(opened)) {
      CloseStore();
      return outcome;
    }
  }
  cs::SettingsStore::SetString("fuzz.kept", "yes");
  cs::SettingsStore::Close();
  CloseStore();

  uint64_t state = 0;
  if (setup.passed) {
    state = StartingState(Names());
    if (setup.passed->Contains(state)) {
      setup.passed->Add(opened);
      return outcome;
    }
  }
  if (!cs::SettingsStore::Open(file)) __builtin_trap();
  if (cs::SettingsStore::GetString("fuzz.kept") != "yes") __builtin_trap();
  if (SetAsideFiles(Names()) != outcome.setAside) __builtin_trap();
  CloseStore();
  if (setup.passed) {
    setup.passed->Add(state);
    setup.passed->Add(opened);
  }
  return outcome;
}

sqlite3_vfs* gUnix = nullptr;

// Every start hands the store's writer thread work and waits for it several times. On a busy
// machine each hand-over to another CPU waits for that CPU's turn, which costs more than the
// start itself; on the fuzzer's own CPU it is a plain switch. Done at the first input, not at
// start-up, so that the processes a forking run starts each settle on a CPU of their own before
// they keep to it (threads started later inherit it).
void KeepToThisCpu() {
  static const bool kept = [] {
    const int cpu = ::sched_getcpu();
    if (cpu < 0) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return ::sched_setaffinity(0, sizeof set, &set) == 0;
  }();
  (void)kept;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A damaged store is logged every time; the fuzzer's own output is what matters here.
  cs::Debug::SetConsoleEnabled(false);
  sqlite3_initialize();
  gUnix = sqlite3_vfs_find("unix");
  if (!gUnix || !cs::fuzz::WriteBackVfs()) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeepToThisCpu();
  static PassedStarts passed;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool unchangedToo = HashBytes(bytes) % kUnchangedShare == 0;
  const Outcome fast =
      StartTwice(data, size, {cs::fuzz::WriteBackVfs(), false, unchangedToo, &passed});
  if (unchangedToo && StartTwice(data, size, {gUnix, true, true, nullptr}) != fast)
    __builtin_trap();
  return 0;
}
