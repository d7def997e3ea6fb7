#pragma once
// What a crash leaves behind. Once armed, a fatal signal (a bad memory access, an abort, a
// floating-point or illegal-instruction trap, a bus error) writes a report file before the
// process dies as it would have: the signal, the build id and load address of the program (so
// the addresses can be turned into source lines later), the backtrace, and the last lines of the
// log file. The handler uses only calls that are safe inside a signal handler.
#include <filesystem>
#include <optional>
#include <string>

namespace cs {

class CrashReport {
 public:
  // Installs the handlers. `reportFile` is written on a crash (replacing any older one);
  // `logFile` is the log whose last lines go into it.
  static void Arm(const std::filesystem::path& reportFile, const std::filesystem::path& logFile);

  // At a start: when the last run left a report at `reportFile`, moves it aside under a name
  // that carries its time (crash-YYYYMMDD-HHMMSS.txt beside it) and returns the new path, so
  // the start can say where it is once and the next crash finds the name free.
  static std::optional<std::filesystem::path> TakeLeftOver(const std::filesystem::path& reportFile);

  // The GNU build id of the running program, in hex; empty when it has none.
  static std::string BuildId();
};

}  // namespace cs
