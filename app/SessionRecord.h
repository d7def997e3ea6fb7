#pragma once
// A recorded session, so that what happened in a window is one file away from a headless
// reproduction. The file is JSON lines: first the start (seed, window or not, screen size, the
// starting data directory's files), then, each marked with the frames run before it, the input
// events each frame consumed, a window frame's time, the driver's lines, the readings of real
// time and the world's checksum every kChecksumEvery frames, and last the frame the session
// ended at.
//
//   --record FILE  writes one (SessionRecorder)
//   --replay FILE  plays one headless and stops at the first checksum that differs (SessionReplay)
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/WorldChecksum.h"
#include "platform/window/InputEvents.h"

namespace cs {

struct SessionStart {
  uint32_t seed = 0;
  bool windowed = false;
  int width = 1280, height = 720;
  std::string safeArea;  // "L,T,R,B" as given, or empty
  // The data directory's files as the session found them, by name.
  std::map<std::string, std::string> files;

  // Reads the data directory's files (not the log, which the session only writes). Null with a
  // reason when a file cannot be read or the folder holds more than a replay should carry.
  static std::optional<std::map<std::string, std::string>> ReadFiles(
      const std::filesystem::path& dir, std::string* error);
};

class SessionRecorder {
 public:
  static constexpr int64_t kChecksumEvery = 60;

  static std::unique_ptr<SessionRecorder> Open(const std::filesystem::path& file,
                                               const SessionStart& start, std::string* error);

  void Event(int64_t frame, const InputEvent& e);
  void FrameTime(int64_t frame, float dt);
  // Kept on disk before the line runs, so a `kill` leaves it in the file.
  void Line(int64_t frame, const std::string& line);
  void Reading(int64_t frame, double value);
  // After a frame: the checksum when the frames run are a multiple of kChecksumEvery.
  void AfterFrame(int64_t frames);
  void End(int64_t frames, const WorldChecksum& sum);

 private:
  void Write(const nlohmann::json& j, bool flush = false);
  std::ofstream out_;
};

class SessionReplay {
 public:
  struct Line {
    int64_t frame;
    std::string text;
  };

  // Null with a reason for a file that is not a recorded session.
  static std::unique_ptr<SessionReplay> Load(const std::filesystem::path& file, std::string* error);

  const SessionStart& start() const { return start_; }
  // The events and frame time of the frame that runs after `frame` frames.
  const std::vector<InputEvent>* EventsAt(int64_t frame) const;
  std::optional<float> FrameTimeAt(int64_t frame) const;
  // The next driver line, or null once all have run.
  const Line* NextLine() const { return next_ < lines_.size() ? &lines_[next_] : nullptr; }
  void LineDone() { ++next_; }
  // The next recorded reading of real time; null once the recording has none left.
  std::optional<double> NextReading();
  // Compares the checksum after `frames` frames with the recorded one; the reason it differs.
  std::optional<std::string> Check(int64_t frames) const;
  int64_t endFrame() const { return end_; }
  int checksumsCompared() const { return compared_; }
  const std::string& endChecksum() const { return endChecksum_; }

 private:
  SessionStart start_;
  bool started_ = false;
  std::map<int64_t, std::vector<InputEvent>> events_;
  std::map<int64_t, float> frameTimes_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  std::deque<double> readings_;
  std::map<int64_t, std::vector<uint64_t>> checksums_;
  int64_t end_ = -1;
  std::string endChecksum_;
  mutable int compared_ = 0;
};

}  // namespace cs
