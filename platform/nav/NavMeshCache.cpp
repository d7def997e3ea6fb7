/*
 * Stores the tiles of one bake in a single file and gives them back only if that file passes its
 * checks. The layout is the eight magic bytes, the 64-bit key, a 32-bit tile count, each tile as a
 * 32-bit length and its bytes, and last a 64-bit checksum of everything before it. ReadNavCache
 * and WriteNavCache each spell this layout out, through Take and Put, so a change to one needs the
 * same change in the other. Numbers are written in the machine's own byte order. A good read
 * renews the file's time, the order by which Prune picks what to remove after a write.
 */
#include "platform/nav/NavMeshCache.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/log/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/DataFile.h"

namespace cs {

namespace {

constexpr char kMagic[8] = {'C', 'S', 'N', 'A', 'V', 'M', 'S', '1'};
constexpr const char* kPrefix = "navmesh-";
constexpr const char* kSuffix = ".cache";
constexpr size_t kFilesKept = 8;  // the store's few layouts (each expansion step) and some spare

std::filesystem::path FileFor(uint64_t key) {
  // The key is padded to 16 hex digits, so key 0x2a gives navmesh-000000000000002a.cache.
  return DataDir::File(fmt::format("{}{:016x}{}", kPrefix, key, kSuffix));
}

uint64_t Checksum(std::string_view bytes) {
  NavCacheKey sum;
  sum.Add(bytes.data(), bytes.size());
  return sum.value();
}

template <class T>
void Put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads a T at `at`, moving past it; false when the bytes run out.
template <class T>
bool Take(std::string_view in, size_t& at, T& v) {
  // Subtracting cannot wrap as long as `at` is within `in`, which holds because `at` only moves
  // after a check like this one.
  if (in.size() - at < sizeof v) return false;
  std::memcpy(&v, in.data() + at, sizeof v);
  at += sizeof v;
  return true;
}

// Keeps the most recently used files.
void Prune() {
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
  for (const auto& entry : std::filesystem::directory_iterator(DataDir::Path(), ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0 || !name.ends_with(kSuffix)) continue;
    // A file whose time cannot be read gets the earliest time there is and so goes first.
    files.emplace_back(entry.last_write_time(ec), entry.path());
  }
  if (files.size() <= kFilesKept) return;
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (size_t i = kFilesKept; i < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

}  // namespace

void NavCacheKey::Add(const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    hash_ ^= p[i];
    hash_ *= 0x100000001b3ull;
  }
}

std::optional<std::vector<std::string>> ReadNavCache(uint64_t key) {
  if (!DataDir::IsSet()) return std::nullopt;
  std::filesystem::path file = FileFor(key);
  std::optional<std::string> content = ReadWholeFile(file);
  if (!content) return std::nullopt;
  std::string_view in = *content;
  auto damaged = [&](const char* why) {
    Debug::LogWarningf("The navmesh cache {} is {}; the navmesh is baked again", file.string(),
                       why);
    return std::nullopt;
  };
  uint64_t sum = 0;
  // The 16 bytes asked for here keep the subtraction below from wrapping and leave `at` a valid
  // start after the magic.
  if (in.size() < sizeof kMagic + sizeof sum || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0)
    return damaged("not a navmesh cache");
  size_t end = in.size() - sizeof sum;
  std::memcpy(&sum, in.data() + end, sizeof sum);
  if (Checksum(in.substr(0, end)) != sum) return damaged("damaged");
  in = in.substr(0, end);
  size_t at = sizeof kMagic;
  uint64_t storedKey = 0;
  uint32_t count = 0;
  if (!Take(in, at, storedKey) || !Take(in, at, count)) return damaged("cut short");
  if (storedKey != key) return damaged("for other geometry");
  std::vector<std::string> tiles;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    // The length is held against the bytes left before it is used, so a wrong one cannot read past
    // the end.
    if (!Take(in, at, size) || in.size() - at < size) return damaged("cut short");
    tiles.emplace_back(in.substr(at, size));
    at += size;
  }
  if (at != in.size()) return damaged("longer than its tiles");
  // Touched, so the files in use outlive the ones pruned.
  std::error_code ec;
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
  return tiles;
}

bool WriteNavCache(uint64_t key, const std::vector<std::string_view>& tiles) {
  if (!DataDir::IsSet()) return false;
  std::string out(kMagic, sizeof kMagic);
  Put(out, key);
  Put(out, static_cast<uint32_t>(tiles.size()));
  for (std::string_view t : tiles) {
    Put(out, static_cast<uint32_t>(t.size()));
    out.append(t);
  }
  // The checksum is worked out before Put appends it, so it covers all but itself.
  Put(out, Checksum(out));
  if (!WriteWholeFileAtomic(FileFor(key), out)) return false;
  Prune();
  return true;
}

}  // namespace cs
