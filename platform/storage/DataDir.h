#pragma once

#include <filesystem>
#include <string_view>

namespace cs {

// The game's private data directory (settings store, log file, saves). The app sets it once at
// start-up: from --data-dir when given, otherwise from SDL's preference path.
class DataDir {
 public:
  // Makes `dir` (absolute) the data directory and creates it. Returns false, after logging, when
  // it cannot be created; the path is kept anyway so each user of it reports its own failure
  // and falls back as it can.
  static bool Set(const std::filesystem::path& dir);
  static bool IsSet();
  // Empty until Set was called.
  static std::filesystem::path Path();
  static std::filesystem::path File(std::string_view name);
  // Forgets the directory (tests that point it at a temporary folder).
  static void Reset();
};

}  // namespace cs
