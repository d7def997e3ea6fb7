/*
 * Points the process-wide data directory and settings store at a temporary folder for as long as
 * one object lives, so only one should exist at a time.
 */
#pragma once
// A fresh data directory with its settings store for one benchmark, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/log/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::bench {

class BenchData {
 public:
  BenchData() {
    Debug::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "cs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    DataDir::Set(dir_);
    SettingsStore::ResetForTests();
    SettingsStore::Open(dir_ / "settings.db");
  }
  ~BenchData() {
    // The store is reset before the folder holding its database is deleted.
    SettingsStore::ResetForTests();
    DataDir::Reset();
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BenchData(const BenchData&) = delete;
  BenchData& operator=(const BenchData&) = delete;

 private:
  std::filesystem::path dir_;
};

}  // namespace cs::bench
