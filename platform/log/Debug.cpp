/*
 * Sends each log line to the attached captures, to stderr and to an optional file. The static
 * Debug functions and LogCapture are thin fronts for one DebugSinks object, whose mutex guards the
 * sinks, the capture list and the captured text. Lines are passed straight to the spdlog sinks
 * without a logger, so each sink carries its own pattern. Failures of a sink are caught here and
 * do not reach the caller that logs.
 */
#include "platform/log/Debug.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>

namespace cs {

// All sinks sit behind one mutex, so the single-threaded sink types are enough and a capture
// sees lines in the same order as the file.
class DebugSinks {
 public:
  static DebugSinks& Get() {
    // Leaked on purpose: threads and static destructors may still log during shutdown.
    static DebugSinks* sinks = new DebugSinks();
    return *sinks;
  }

  void Write(spdlog::level::level_enum level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // Captures get the bare text, before any pattern is applied and whether or not the console is
    // enabled.
    for (LogCapture* capture : captures_) capture->lines_.emplace_back(text);
    spdlog::details::log_msg msg(spdlog::source_loc{}, "cornershop", level,
                                 spdlog::string_view_t(text.data(), text.size()));
    if (consoleEnabled_) {
      try {
        console_->log(msg);
      } catch (const std::exception&) {
        // A closed stderr must not take the game down.
      }
    }
    if (file_) {
      try {
        file_->log(msg);
        // Flushed per line: the file matters most right before a crash.
        file_->flush();
      } catch (const std::exception& e) {
        // Dropping the sink stops further attempts until the next Init. The notice uses fprintf
        // because calling Write here would lock mutex_ a second time and deadlock.
        file_.reset();
        std::fprintf(stderr, "Log file write failed (%s); no longer writing it\n", e.what());
      }
    }
  }

  void OpenFile(const std::filesystem::path& path) {
    std::error_code ec;
    // An error in ec is not checked because opening the file below then fails and reports the
    // reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::shared_ptr<spdlog::sinks::basic_file_sink_st> file;
    std::string failure;
    try {
      // By default this sink appends, so earlier contents of the file survive. It is opened before
      // the lock is taken, so other threads can go on logging meanwhile.
      file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path.string());
      file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    } catch (const std::exception& e) {
      failure = e.what();
    }
    {
      std::lock_guard lock(mutex_);
      if (file_) file_->flush();
      // If opening failed, file is null here, so a previously open log is closed too.
      file_ = std::move(file);
    }
    // Runs after the block above has released the mutex, since Write takes it again.
    if (!failure.empty()) {
      Write(spdlog::level::err, fmt::format("Cannot open log file {}: {}; logging to stderr only",
                                            path.string(), failure));
    }
  }

  void CloseFile() {
    std::lock_guard lock(mutex_);
    if (file_) file_->flush();
    file_.reset();
  }

  void SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    consoleEnabled_ = enabled;
  }

  void Attach(LogCapture* capture) {
    std::lock_guard lock(mutex_);
    captures_.push_back(capture);
  }

  void Detach(LogCapture* capture) {
    // Taking the lock waits for a Write in progress, so once this returns no thread still appends
    // to the capture being destroyed.
    std::lock_guard lock(mutex_);
    captures_.erase(std::remove(captures_.begin(), captures_.end(), capture), captures_.end());
  }

  size_t Count(const LogCapture& capture, std::string_view exact) {
    std::lock_guard lock(mutex_);
    // Compares whole lines, not parts: "abc" does not match a logged "abcd".
    return static_cast<size_t>(std::count(capture.lines_.begin(), capture.lines_.end(), exact));
  }

 private:
  DebugSinks() : console_(std::make_shared<spdlog::sinks::stderr_sink_st>()) {
    console_->set_pattern("[%H:%M:%S.%e] [%l] %v");
  }

  std::mutex mutex_;
  std::shared_ptr<spdlog::sinks::stderr_sink_st> console_;
  std::shared_ptr<spdlog::sinks::basic_file_sink_st> file_;
  bool consoleEnabled_ = true;
  std::vector<LogCapture*> captures_;
};

void Debug::Init(const std::filesystem::path& logFile) {
  DebugSinks::Get().OpenFile(logFile);
}
void Debug::CloseLogFile() {
  DebugSinks::Get().CloseFile();
}
void Debug::SetConsoleEnabled(bool enabled) {
  DebugSinks::Get().SetConsoleEnabled(enabled);
}

void Debug::Log(std::string_view line) {
  DebugSinks::Get().Write(spdlog::level::info, line);
}
void Debug::LogWarning(std::string_view line) {
  DebugSinks::Get().Write(spdlog::level::warn, line);
}
void Debug::LogError(std::string_view line) {
  DebugSinks::Get().Write(spdlog::level::err, line);
}

LogCapture::LogCapture() {
  DebugSinks::Get().Attach(this);
}
LogCapture::~LogCapture() {
  DebugSinks::Get().Detach(this);
}

bool LogCapture::Contains(std::string_view exact) const {
  return Count(exact) > 0;
}
size_t LogCapture::Count(std::string_view exact) const {
  return DebugSinks::Get().Count(*this, exact);
}

}  // namespace cs
