#include "platform/storage/SettingsStore.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/storage/SqliteStore.h"

namespace cs {
namespace {

// The process-wide store behind the static API.
class Store {
 public:
  ~Store() { Close(); }

  template <class T>
  void Set(const std::string& key, T value) {
    std::lock_guard lock(valuesMutex_);
    SettingValue& slot = values_[key];
    slot = std::move(value);
    changed_.insert_or_assign(key, slot);
  }

  template <class T>
  T Get(const std::string& key, T defaultValue) {
    std::lock_guard lock(valuesMutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
  }

  std::optional<SettingValue> Lookup(const std::string& key) {
    std::lock_guard lock(valuesMutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  bool Has(const std::string& key) {
    std::lock_guard lock(valuesMutex_);
    return values_.count(key) != 0;
  }

  void Delete(const std::string& key) {
    std::lock_guard lock(valuesMutex_);
    // Memory mirrors the file, so a key absent here has nothing on disk to delete either.
    if (values_.erase(key) == 0) return;
    changed_.insert_or_assign(key, std::nullopt);
  }

  std::vector<std::string> Keys() {
    std::lock_guard lock(valuesMutex_);
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [key, value] : values_) out.push_back(key);
    return out;
  }

  void DeleteAll() {
    std::lock_guard lock(valuesMutex_);
    values_.clear();
    changed_.clear();
    clearAll_ = true;
  }

  void EndFrame() {
    std::lock_guard diskLock(diskMutex_);
    SettingsBatch batch = TakeChanges();
    if (!disk_) return;
    // A crash after this frame loses at most this frame, also when it changed nothing.
    if (batch.Empty())
      disk_->WaitForCommit();
    else
      disk_->Submit(std::move(batch));
  }

  void Flush() {
    std::lock_guard diskLock(diskMutex_);
    SettingsBatch batch = TakeChanges();
    if (disk_) disk_->CommitAndSync(std::move(batch));
  }

  void Commit() {
    std::lock_guard diskLock(diskMutex_);
    SettingsBatch batch = TakeChanges();
    if (disk_) disk_->CommitNow(std::move(batch));
  }

  bool Open(const std::filesystem::path& file) {
    std::lock_guard diskLock(diskMutex_);
    CloseLocked();
    std::vector<std::pair<std::string, SettingValue>> entries;
    bool setAside = false;
    std::unique_ptr<SqliteStore> disk = SqliteStore::Open(file, &entries, &setAside);
    lost_.store(setAside || !disk);
    {
      std::lock_guard lock(valuesMutex_);
      if (disk) {
        values_.clear();
        values_.reserve(entries.size());
        for (auto& [key, value] : entries)
          values_.insert_or_assign(std::move(key), std::move(value));
      }
      // Either way nothing is owed to a file any more: it was just read, or there is none.
      changed_.clear();
      clearAll_ = false;
    }
    disk_ = std::move(disk);
    open_.store(disk_ != nullptr);
    return disk_ != nullptr;
  }

  void Close() {
    std::lock_guard diskLock(diskMutex_);
    CloseLocked();
  }

  bool IsOpen() const { return open_.load(); }
  bool LostAtOpen() const { return lost_.load(); }

  void Reset() {
    Close();
    lost_.store(false);
    std::lock_guard lock(valuesMutex_);
    values_.clear();
    changed_.clear();
    clearAll_ = false;
  }

 private:
  // Takes the changes made since the last hand-over; in memory-only mode they are dropped, as
  // there is nowhere to write them.
  SettingsBatch TakeChanges() {
    SettingsBatch batch;
    std::lock_guard lock(valuesMutex_);
    if (changed_.empty() && !clearAll_) return batch;
    if (disk_) {
      batch.clearAll = clearAll_;
      batch.ops.reserve(changed_.size());
      for (auto& [key, value] : changed_) batch.ops.emplace_back(key, std::move(value));
    }
    changed_.clear();
    clearAll_ = false;
    return batch;
  }

  void CloseLocked() {
    if (!disk_) return;
    disk_->CommitAndSync(TakeChanges());
    disk_.reset();
    open_.store(false);
  }

  // Held across taking a frame's changes and handing them over, so batches reach the writer in
  // the order they were made even if Flush runs on another thread. Set and Get never wait on it.
  std::mutex diskMutex_;
  std::unique_ptr<SqliteStore> disk_;
  std::atomic<bool> open_{false};
  std::atomic<bool> lost_{false};

  std::mutex valuesMutex_;
  std::unordered_map<std::string, SettingValue> values_;
  // Changed since the last hand-over; nullopt marks a deletion.
  std::unordered_map<std::string, std::optional<SettingValue>> changed_;
  bool clearAll_ = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void SettingsStore::SetInt(const std::string& key, int32_t value) {
  TheStore().Set(key, value);
}
int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) {
  return TheStore().Get(key, defaultValue);
}
void SettingsStore::SetFloat(const std::string& key, float value) {
  TheStore().Set(key, value);
}
float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
  return TheStore().Get(key, defaultValue);
}
void SettingsStore::SetString(const std::string& key, std::string value) {
  TheStore().Set(key, std::move(value));
}
std::string SettingsStore::GetString(const std::string& key, std::string defaultValue) {
  return TheStore().Get(key, std::move(defaultValue));
}
std::optional<std::variant<int32_t, float, std::string>> SettingsStore::Lookup(
    const std::string& key) {
  return TheStore().Lookup(key);
}
bool SettingsStore::HasKey(const std::string& key) {
  return TheStore().Has(key);
}
void SettingsStore::DeleteKey(const std::string& key) {
  TheStore().Delete(key);
}
std::vector<std::string> SettingsStore::Keys() {
  return TheStore().Keys();
}
void SettingsStore::DeleteAll() {
  TheStore().DeleteAll();
}
void SettingsStore::EndFrame() {
  TheStore().EndFrame();
}
void SettingsStore::Flush() {
  TheStore().Flush();
}
void SettingsStore::Commit() {
  TheStore().Commit();
}
bool SettingsStore::Open(const std::filesystem::path& dbFile) {
  return TheStore().Open(dbFile);
}
void SettingsStore::Close() {
  TheStore().Close();
}
bool SettingsStore::IsOpen() {
  return TheStore().IsOpen();
}

bool SettingsStore::LostAtOpen() {
  return TheStore().LostAtOpen();
}
void SettingsStore::ResetForTests() {
  TheStore().Reset();
}

}  // namespace cs
