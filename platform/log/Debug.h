#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cs {

// The one debug log for all game code. Lines always go to stderr (stdout belongs to the script
// driver's JSON) and, after Init, also to a log file in the data directory so a player's report
// can include it. Any thread may log; logging never throws.
class Debug {
 public:
  // Starts (or moves) the log file. Creates missing parent directories. If the file cannot be
  // opened the failure is reported on stderr and logging carries on without a file.
  static void Init(const std::filesystem::path& logFile);
  // Stops writing the log file (flushes it first). Stderr and captures keep working.
  static void CloseLogFile();
  static void SetConsoleEnabled(bool enabled);

  static void Log(std::string_view line);
  static void LogWarning(std::string_view line);
  static void LogError(std::string_view line);

  template <class... A>
  static void Logf(fmt::format_string<A...> format, A&&... args) {
    Log(fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void LogWarningf(fmt::format_string<A...> format, A&&... args) {
    LogWarning(fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void LogErrorf(fmt::format_string<A...> format, A&&... args) {
    LogError(fmt::format(format, std::forward<A>(args)...));
  }
};

// Records the exact text of every line logged (any level, any thread) while it is alive, so a
// test can check a behaviour by the line it logs. Captures may nest; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Only read this once the threads that log have finished; Contains and Count are safe at any
  // time.
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view exact) const;
  size_t Count(std::string_view exact) const;

 private:
  friend class DebugSinks;
  std::vector<std::string> lines_;
};

}  // namespace cs
