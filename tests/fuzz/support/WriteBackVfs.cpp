#include "WriteBackVfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cs::fuzz {
namespace {

struct FileData {
  FileData();
  ~FileData();
  FileData(const FileData&) = delete;
  FileData& operator=(const FileData&) = delete;

  std::vector<unsigned char> bytes;
  bool dirty = false;  // differs from the disk
  // The WAL index of a database file; SQLite keeps pointers into the regions until it unmaps.
  std::vector<std::unique_ptr<unsigned char[]>> shm;
  int shmRegionSize = 0;
};

struct PathState {
  std::shared_ptr<FileData> data;  // null: no file by this name
  bool onDisk = false;             // there was one on the disk when it was first looked at
};

struct Handle {
  sqlite3_file base;  // first, as SQLite sees only this part
  std::shared_ptr<FileData> data;
  std::string name;  // empty for SQLite's nameless temporary files
  bool deleteOnClose = false;
};

// Buffers of files and WAL-index regions given back at write-back, reused by the next files: a
// fresh allocation for every WAL of every input would cost more than the layer's own work.
std::vector<std::vector<unsigned char>> gSpareBuffers;
std::vector<std::unique_ptr<unsigned char[]>> gSpareRegions;
int gSpareRegionSize = 0;

std::mutex gMutex;
std::unordered_map<std::string, PathState> gPaths;
int gOpenNamedFiles = 0;
sqlite3_vfs* gDisk = nullptr;  // the layer this one stands in for; it lends the clock and such

FileData::FileData() {
  if (gSpareBuffers.empty()) return;
  bytes = std::move(gSpareBuffers.back());
  gSpareBuffers.pop_back();
  bytes.clear();
}

FileData::~FileData() {
  if (bytes.capacity()) gSpareBuffers.push_back(std::move(bytes));
  if (!shm.empty() && (gSpareRegions.empty() || gSpareRegionSize == shmRegionSize)) {
    gSpareRegionSize = shmRegionSize;
    for (auto& region : shm) gSpareRegions.push_back(std::move(region));
  }
}

std::unique_ptr<unsigned char[]> NewRegion(int size) {
  if (gSpareRegions.empty() || gSpareRegionSize != size)
    return std::make_unique<unsigned char[]>(static_cast<size_t>(size));
  std::unique_ptr<unsigned char[]> region = std::move(gSpareRegions.back());
  gSpareRegions.pop_back();
  std::memset(region.get(), 0, static_cast<size_t>(size));
  return region;
}

bool ReadFromDisk(const std::string& name, std::vector<unsigned char>* out) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    out->resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out->size()) {
      const ssize_t n = ::read(fd, out->data() + done, out->size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    out->resize(done);
  }
  ::close(fd);
  return true;
}

void WriteToDisk(const std::string& name, const std::vector<unsigned char>& bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

// What the layer knows of `name`, read from the disk the first time. gMutex is held.
PathState& Lookup(const std::string& name) {
  auto [it, added] = gPaths.try_emplace(name);
  if (added) {
    auto data = std::make_shared<FileData>();
    if (ReadFromDisk(name, &data->bytes)) {
      it->second.data = std::move(data);
      it->second.onDisk = true;
    }
  }
  return it->second;
}

// The last file closed: the disk takes what SQLite left, and is the truth again from now on.
void WriteBack() {
  for (auto& [name, state] : gPaths) {
    if (state.data && state.data->dirty)
      WriteToDisk(name, state.data->bytes);
    else if (!state.data && state.onDisk)
      ::unlink(name.c_str());
  }
  gPaths.clear();
}

Handle* AsHandle(sqlite3_file* file) {
  return reinterpret_cast<Handle*>(file);
}

int Close(sqlite3_file* file) {
  Handle* h = AsHandle(file);
  {
    std::lock_guard lock(gMutex);
    if (!h->name.empty() && h->deleteOnClose) {
      PathState& state = Lookup(h->name);
      if (state.data == h->data) state.data.reset();
    }
    h->data.reset();  // the spare buffers are kept under the lock
    if (!h->name.empty() && --gOpenNamedFiles == 0) WriteBack();
  }
  h->~Handle();
  return SQLITE_OK;
}

int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  std::lock_guard lock(gMutex);
  const std::vector<unsigned char>& bytes = AsHandle(file)->data->bytes;
  const size_t want = static_cast<size_t>(amount);
  const size_t from = std::min(static_cast<size_t>(offset), bytes.size());
  const size_t got = std::min(want, bytes.size() - from);
  if (got) std::memcpy(out, bytes.data() + from, got);
  if (got == want) return SQLITE_OK;
  // SQLite relies on the rest being zeroed on a short read.
  std::memset(static_cast<unsigned char*>(out) + got, 0, want - got);
  return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file* file, const void* in, int amount, sqlite3_int64 offset) {
  std::lock_guard lock(gMutex);
  FileData& data = *AsHandle(file)->data;
  const size_t end = static_cast<size_t>(offset) + static_cast<size_t>(amount);
  if (data.bytes.size() < end) data.bytes.resize(end);
  std::memcpy(data.bytes.data() + offset, in, static_cast<size_t>(amount));
  data.dirty = true;
  return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  std::lock_guard lock(gMutex);
  FileData& data = *AsHandle(file)->data;
  data.bytes.resize(static_cast<size_t>(size));
  data.dirty = true;
  return SQLITE_OK;
}

int Sync(sqlite3_file*, int) {
  return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  std::lock_guard lock(gMutex);
  *size = static_cast<sqlite3_int64>(AsHandle(file)->data->bytes.size());
  // The unix layer writes one byte into an empty file on some file systems, so it reports a
  // one-byte file as empty: SQLite then makes a fresh database in it rather than refusing it.
  if (*size == 1) *size = 0;
  return SQLITE_OK;
}

int Lock(sqlite3_file*, int) {
  return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file*, int* held) {
  *held = 0;  // nobody else has the file
  return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*) {
  return SQLITE_NOTFOUND;
}

int SectorSize(sqlite3_file*) {
  return 4096;  // as the unix layer answers
}

int DeviceCharacteristics(sqlite3_file*) {
  return SQLITE_IOCAP_POWERSAFE_OVERWRITE;  // the unix layer's default
}

int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** out) {
  std::lock_guard lock(gMutex);
  FileData& data = *AsHandle(file)->data;
  auto& shm = data.shm;
  const size_t index = static_cast<size_t>(region);
  if (index >= shm.size()) {
    if (!extend) {
      *out = nullptr;
      return SQLITE_OK;
    }
    data.shmRegionSize = regionSize;
    while (shm.size() <= index) shm.push_back(NewRegion(regionSize));
  }
  *out = shm[index].get();
  return SQLITE_OK;
}

int ShmLock(sqlite3_file*, int, int, int) {
  return SQLITE_OK;
}

void ShmBarrier(sqlite3_file*) {
  std::atomic_thread_fence(std::memory_order_seq_cst);
}

int ShmUnmap(sqlite3_file* file, int deleteIndex) {
  std::lock_guard lock(gMutex);
  if (deleteIndex) {
    FileData& data = *AsHandle(file)->data;
    if (gSpareRegions.empty() || gSpareRegionSize == data.shmRegionSize) {
      gSpareRegionSize = data.shmRegionSize;
      for (auto& region : data.shm) gSpareRegions.push_back(std::move(region));
    }
    data.shm.clear();
  }
  return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Lock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  file->pMethods = nullptr;  // SQLite closes only what opened
  std::shared_ptr<FileData> data;
  {
    std::lock_guard lock(gMutex);
    if (name) {
      PathState& state = Lookup(name);
      if (!state.data) {
        if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
        state.data = std::make_shared<FileData>();
        state.data->dirty = true;  // created, so it is on the disk once written back
      }
      data = state.data;
      ++gOpenNamedFiles;
    } else {
      data = std::make_shared<FileData>();
    }
  }
  Handle* h = new (file) Handle{};
  h->data = std::move(data);
  if (name) h->name = name;
  h->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
  h->base.pMethods = &kMethods;
  if (outFlags) *outFlags = flags;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int) {
  std::lock_guard lock(gMutex);
  if (gOpenNamedFiles == 0) {
    if (::unlink(name) == 0) return SQLITE_OK;
    return errno == ENOENT ? SQLITE_IOERR_DELETE_NOENT : SQLITE_IOERR_DELETE;
  }
  PathState& state = Lookup(name);
  if (!state.data) return SQLITE_IOERR_DELETE_NOENT;
  state.data.reset();  // a handle still open keeps its bytes, as after unlink(2)
  return SQLITE_OK;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
  std::lock_guard lock(gMutex);
  bool exists;
  size_t size;
  if (gOpenNamedFiles == 0) {
    // Nothing is held in memory now; the disk may change before the next file opens.
    struct stat st {};
    exists = ::stat(name, &st) == 0;
    size = exists && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 1;
  } else {
    const PathState& state = Lookup(name);
    exists = state.data != nullptr;
    size = exists ? state.data->bytes.size() : 0;
  }
  // The unix layer counts an empty file as absent when asked whether it exists.
  *result = exists && (flags != SQLITE_ACCESS_EXISTS || size > 0);
  return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  if (name[0] != '/') return gDisk->xFullPathname(gDisk, name, size, out);
  const int length = std::snprintf(out, static_cast<size_t>(size), "%s", name);
  return length < size ? SQLITE_OK : SQLITE_CANTOPEN;
}

sqlite3_vfs MakeVfs() {
  gDisk = sqlite3_vfs_find(nullptr);
  sqlite3_vfs vfs = *gDisk;
  vfs.iVersion = 2;  // no system-call overrides
  vfs.szOsFile = sizeof(Handle);
  vfs.pNext = nullptr;
  vfs.zName = "cs-write-back";
  vfs.pAppData = nullptr;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  return vfs;
}

}  // namespace

uint64_t WriteBackVfsDigest() {
  std::lock_guard lock(gMutex);
  uint64_t digest = 0;
  for (const auto& [name, state] : gPaths) {
    if (!state.data) continue;
    const std::vector<unsigned char>& bytes = state.data->bytes;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    uint64_t file = std::hash<std::string>{}(name);
    file = (file ^ std::hash<std::string_view>{}(content)) * 1099511628211ull;
    file = (file ^ bytes.size()) * 1099511628211ull;
    digest ^= file;  // the map's order is no order: each file counts alike wherever it comes
  }
  return digest;
}

sqlite3_vfs* WriteBackVfs() {
  static sqlite3_vfs vfs = [] {
    sqlite3_initialize();
    sqlite3_vfs made = MakeVfs();
    return made;
  }();
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered ? &vfs : nullptr;
}

}  // namespace cs::fuzz
