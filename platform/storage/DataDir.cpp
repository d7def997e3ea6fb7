/*
 * Holds one process-wide directory path behind a mutex, handing out copies so callers never keep a
 * reference into the shared state. Set makes the path absolute, stores it, then creates the
 * directory.
 */
#include "platform/storage/DataDir.h"

#include <mutex>
#include <system_error>

#include "platform/log/Debug.h"

namespace cs {
namespace {

struct DataDirState {
  std::mutex mutex;
  std::filesystem::path path;
};

DataDirState& State() {
  static DataDirState state;
  return state;
}

}  // namespace

bool DataDir::Set(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (ec) absolute = dir;
  absolute = absolute.lexically_normal();
  {
    // The lock covers only the assignment, so readers do not wait for the disk work below.
    std::lock_guard lock(State().mutex);
    State().path = absolute;
  }
  std::filesystem::create_directories(absolute, ec);
  std::error_code statError;
  if (ec || !std::filesystem::is_directory(absolute, statError)) {
    Debug::LogErrorf("Cannot create data directory {}: {}", absolute.string(),
                     ec ? ec.message() : "not a directory");
    return false;
  }
  return true;
}

bool DataDir::IsSet() {
  std::lock_guard lock(State().mutex);
  return !State().path.empty();
}

std::filesystem::path DataDir::Path() {
  std::lock_guard lock(State().mutex);
  return State().path;
}

std::filesystem::path DataDir::File(std::string_view name) {
  // Before Set the stored path is empty, so the result is just the name, relative to the working
  // directory.
  return Path() / name;
}

void DataDir::Reset() {
  std::lock_guard lock(State().mutex);
  State().path.clear();
}

}  // namespace cs
