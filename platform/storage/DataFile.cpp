#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log/Debug.h"

namespace cs {
namespace {

std::string ErrnoText(int error) {
  return std::strerror(error);
}

bool WriteAll(int fd, std::string_view content) {
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// The rename is only durable once the directory entry is on disk too. Best effort: some file
// systems refuse to sync a directory, and the content itself is already safe.
void SyncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renames without replacing an existing file. 0 on success, otherwise the errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int error = errno;
  if (error != EINVAL && error != ENOSYS) return error;
  // The file system cannot rename atomically without replacing; check first instead. Fine for a
  // private directory nobody else writes into.
  std::error_code ec;
  if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found)
    return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  // Plain POSIX calls: the stream library throws on some read errors (a directory, say).
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Debug::LogErrorf("Cannot open {}: {}", file.string(), ErrnoText(errno));
    return std::nullopt;
  }
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Debug::LogErrorf("Cannot read {}: {}", file.string(), ErrnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return content;
}

bool WriteWholeFileAtomic(const std::filesystem::path& file, std::string_view content) {
  std::filesystem::path dir = file.parent_path();
  // Hidden, and in the same directory so the rename cannot cross file systems.
  std::string tempName = ".";
  tempName += file.filename().string();
  tempName += ".tmp-XXXXXX";
  std::string pattern = (dir / tempName).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    Debug::LogErrorf("Cannot write {}: cannot create a temporary file: {}", file.string(),
                     ErrnoText(errno));
    return false;
  }
  const std::filesystem::path temp = pattern;
  auto fail = [&](std::string_view step, int error) {
    Debug::LogErrorf("Cannot write {}: {} failed: {}; the previous content is kept", file.string(),
                     step, ErrnoText(error));
    ::unlink(temp.c_str());
    return false;
  };
  if (!WriteAll(fd, content)) {
    int error = errno;
    ::close(fd);
    return fail("write", error);
  }
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return fail("fsync", error);
  }
  if (::close(fd) != 0) return fail("close", errno);
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail("rename", errno);
  SyncDirectory(dir);
  return true;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string_view suffix) {
  const std::string base = file.string() + std::string(suffix);
  constexpr int kMaxAttempts = 1000;
  for (int n = 0; n < kMaxAttempts; ++n) {
    std::filesystem::path target = n == 0 ? base : base + "." + std::to_string(n);
    int error = RenameNoReplace(file, target);
    if (error == 0) {
      Debug::Logf("Moved {} aside to {}", file.string(), target.string());
      return target;
    }
    if (error != EEXIST) {
      Debug::LogErrorf("Cannot move {} aside to {}: {}", file.string(), target.string(),
                       ErrnoText(error));
      return std::nullopt;
    }
  }
  Debug::LogErrorf("Cannot move {} aside: {} names like {} are taken", file.string(), kMaxAttempts,
                   base);
  return std::nullopt;
}

}  // namespace cs
