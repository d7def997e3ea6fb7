#pragma once
// The baked navmesh tiles kept in the data directory, so the store's mesh is not baked again for
// geometry it was baked for before. A file holds the tiles of one bake and is named after its
// key, a hash of everything the bake read (the surfaces, the settings, the bake's own version);
// a change to any of them gives another key and so a fresh bake. A file that is damaged, cut
// short or of another key reads as missing, and the next bake replaces it. Files are written
// whole (temporary file, then rename) and the least recently used beyond a few are removed.
// Nothing is kept while the data directory is not set.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

// FNV-1a over everything added, in order.
class NavCacheKey {
 public:
  void Add(const void* bytes, size_t size);
  template <class T>
  void Add(const std::vector<T>& v) {
    Add(v.size());
    Add(v.data(), v.size() * sizeof(T));
  }
  template <class T>
  void Add(const T& plain) {
    Add(&plain, sizeof plain);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The tiles stored under `key`, or nothing when there is no sound file for it.
std::optional<std::vector<std::string>> ReadNavCache(uint64_t key);
// Stores the tiles under `key`. False (logged) when the file could not be written.
bool WriteNavCache(uint64_t key, const std::vector<std::string_view>& tiles);

}  // namespace cs
