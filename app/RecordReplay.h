#pragma once
// Recording a session (--record FILE) and replaying one headless (--replay FILE), hooked into
// the executable's start and frame loop at the few points where a session meets the world
// outside: the data directory it starts from, the seed, the window's events and frame times,
// the driver's lines and the readings of real time.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/SessionRecord.h"

namespace cs {

class Runtime;
class Window;

class RecordReplay {
 public:
  // At most one of the two files; both empty leaves the session as it is.
  RecordReplay(std::string recordFile, std::string replayFile)
      : recordFile_(std::move(recordFile)), replayFile_(std::move(replayFile)) {}
  ~RecordReplay();

  bool replaying() const { return replay_ != nullptr; }
  bool recording() const { return recorder_ != nullptr; }

  // Before the data directory is used. A replay makes its data directory (`dir`, or a fresh
  // temporary one when empty) from the recording and gives its seed, window flag and screen;
  // a recording reads the data directory as it stands. False with a message on failure.
  bool Prepare(std::filesystem::path& dir, std::optional<uint32_t>& seed, std::string& safeArea,
               std::string* error);
  // Once the seed is known and the window (if any) is open.
  bool Begin(uint32_t seed, Runtime& rt, Window* window, std::string* error);

  // Around each frame: the replay hands in the recorded input and frame time.
  void BeforeFrame(int64_t frame, float& dt);
  // The reason the replay parted from the recording, if it did.
  std::optional<std::string> AfterFrame(int64_t frames);
  void Line(int64_t frame, const std::string& line);
  // The line the replay runs next when its frame has come; null while frames are due first.
  const SessionReplay::Line* DueLine(int64_t frame) const;
  void LineDone() { replay_->LineDone(); }
  // Whether the replay has run every frame and line of the recording.
  bool ReplayOver(int64_t frame) const;
  bool windowedReplay() const { return replay_ && replay_->start().windowed; }

  // At the end of the session: the last checksum, for the log and standard error, and (in a
  // replay) whether it is the one recorded.
  std::optional<std::string> End(int64_t frames);

 private:
  std::string recordFile_, replayFile_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::unique_ptr<SessionReplay> replay_;
  std::optional<std::map<std::string, std::string>> startFiles_;
  std::unique_ptr<InputEvents> replayInput_;
  std::filesystem::path tempDir_;
  int64_t frame_ = 0;
  bool windowed_ = false;
  bool readingsRanOut_ = false;
};

}  // namespace cs
