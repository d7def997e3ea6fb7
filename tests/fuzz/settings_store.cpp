// Fuzzes the settings store's loading of "settings.db": the bytes are the file found in the data
// directory at start-up. Whatever it holds, opening it gives a store backed by a file (a damaged
// one is set aside as settings.db.corrupt and a fresh store takes its place), a value saved then
// is there when the file is opened again, and the store the game wrote is never judged damaged.
//
// The seeds are stores as the game lays them out, made with the sqlite3 shell:
//   PRAGMA page_size=512; [PRAGMA journal_mode=WAL;]
//   CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)
//     WITHOUT ROWID;
//   PRAGMA user_version=1;
//   INSERT INTO settings VALUES('Money',1,412.5),('Level',0,3),('StoreName',2,'Corner');
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Debug.h"
#include "platform/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// One data directory for the whole run, emptied before every input and removed at exit.
class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (fs::temp_directory_path() / "cs-fuzz-settings-XXXXXX").string();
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

size_t SetAsideFiles(const fs::path& dir) {
  size_t n = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    n += entry.path().filename().string().find(".corrupt") != std::string::npos;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A damaged store is logged every time; the fuzzer's own output is what matters here.
  cs::Debug::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = DataDir();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  const fs::path file = dir / "settings.db";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  cs::SettingsStore::ResetForTests();
  if (!cs::SettingsStore::Open(file)) __builtin_trap();
  const size_t setAside = SetAsideFiles(dir);
  cs::SettingsStore::SetString("fuzz.kept", "yes");
  cs::SettingsStore::Close();

  cs::SettingsStore::ResetForTests();
  if (!cs::SettingsStore::Open(file)) __builtin_trap();
  if (cs::SettingsStore::GetString("fuzz.kept") != "yes") __builtin_trap();
  if (SetAsideFiles(dir) != setAside) __builtin_trap();
  cs::SettingsStore::ResetForTests();
  return 0;
}
