/*
 * Captures what a session takes from outside into a recording, or feeds a recording back in its
 * place and compares the result. Prepare must succeed before Begin, because Begin uses the loaded
 * replay or the start files it left. BeforeFrame and AfterFrame then bracket a frame, and End
 * closes the session with a checksum of the world. frame_ ties input events and clock readings to
 * a frame, since their callbacks are given no frame number.
 */
#include "app/RecordReplay.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/RealClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UiRouter.h"
#include "platform/window/Window.h"
#include "services/LocalAdNetwork.h"

namespace cs {

namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

RecordReplay::~RecordReplay() {
  // The tap installed by Begin captures this, so it has to go before the members it reads are
  // destroyed.
  RealClock::SetTap(nullptr);
  if (replayInput_ && windowed_) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (rt) rt->RemoveModule(UiRouter::Main());
    UiRouter::Main().Reset();
  }
  // tempDir_ is set only when Prepare made the folder itself, so a data directory named by the
  // caller is not deleted.
  if (!tempDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
  }
}

bool RecordReplay::Prepare(std::filesystem::path& dir, std::optional<uint32_t>& seed,
                           std::string& safeArea, std::string* error) {
  if (!replayFile_.empty()) {
    replay_ = SessionReplay::Load(replayFile_, error);
    if (!replay_) return false;
    std::error_code ec;
    if (dir.empty()) {
      // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
      std::string pattern = (std::filesystem::temp_directory_path(ec) / "cornershop-replay-XXXXXX");
      if (!mkdtemp(pattern.data())) {
        if (error) *error = "cannot make a folder to replay in";
        return false;
      }
      dir = tempDir_ = pattern;
    } else if (std::filesystem::exists(dir) && !std::filesystem::is_empty(dir, ec)) {
      // The recording's files would replace what is there.
      if (error) *error = "the replay's data directory " + dir.string() + " must be empty";
      return false;
    }
    std::filesystem::create_directories(dir, ec);
    for (const auto& [name, bytes] : replay_->start().files)
      if (!WriteFile(dir / name, bytes)) {
        if (error) *error = "cannot write " + (dir / name).string();
        return false;
      }
    seed = replay_->start().seed;
    safeArea = replay_->start().safeArea;
    return true;
  }
  if (!recordFile_.empty()) {
    // Read before the session can change its saves, so the recording holds the state it started
    // from.
    startFiles_ = SessionStart::ReadFiles(dir, error);
    return startFiles_.has_value();
  }
  return true;
}

bool RecordReplay::Begin(uint32_t seed, Runtime& rt, Window* window, std::string* error) {
  if (replay_) {
    windowed_ = replay_->start().windowed;
    Screen::SetSize(replay_->start().width, replay_->start().height);
    replayInput_ = std::make_unique<InputEvents>(rt, &UiRouter::Main());
    if (windowed_) {
      // The window's HUD routing and world taps, without the window.
      UiRouter::Main().Reset();
      rt.AddModule(UiRouter::Main());
      UiRouter::Main().SetWorldTapHandler([](Vector2 p) { Physics::TapAt(p); });
      LocalAdNetwork::windowed = true;
    }
    // Hands back the recorded readings in order. Once they run out, the real value is returned and
    // a flag is set, which AfterFrame turns into a reason for the mismatch.
    RealClock::SetTap([this](RealClock::Reading, double real) {
      if (std::optional<double> v = replay_->NextReading()) return *v;
      readingsRanOut_ = true;
      return real;
    });
    return true;
  }
  if (recordFile_.empty()) return true;
  SessionStart start;
  start.seed = seed;
  start.windowed = window != nullptr;
  start.width = Screen::width();
  start.height = Screen::height();
  // Needs a successful Prepare in recording mode. The move gives the kept files away, so Begin is
  // good for one call.
  start.files = std::move(*startFiles_);
  recorder_ = SessionRecorder::Open(recordFile_, start, error);
  if (!recorder_) return false;
  if (window)
    window->inputEvents().observer = [this](const InputEvent& e) { recorder_->Event(frame_, e); };
  RealClock::SetTap([this](RealClock::Reading, double real) {
    recorder_->Reading(frame_, real);
    return real;
  });
  return true;
}

void RecordReplay::BeforeFrame(int64_t frame, float& dt) {
  frame_ = frame;
  // Headless frames are all 1/60 s; a window's are what its clock measured.
  if (recorder_ && dt != 1.f / 60.f) recorder_->FrameTime(frame, dt);
  if (!replay_) return;
  // A frame with no recorded time keeps the caller's dt, which is how the 1/60 s frames left out
  // of the recording are played back.
  if (std::optional<float> t = replay_->FrameTimeAt(frame)) dt = *t;
  replayInput_->BeginFrame();
  if (const std::vector<InputEvent>* events = replay_->EventsAt(frame))
    for (const InputEvent& e : *events) replayInput_->Apply(e);
}

std::optional<std::string> RecordReplay::AfterFrame(int64_t frames) {
  frame_ = frames;
  if (recorder_) recorder_->AfterFrame(frames);
  if (!replay_) return std::nullopt;
  // Tested first, so extra clock readings are named as the reason even if the checksum would
  // differ too.
  if (readingsRanOut_)
    return "the replay read real time more often than the recording by frame " +
           std::to_string(frames);
  return replay_->Check(frames);
}

void RecordReplay::Line(int64_t frame, const std::string& line) {
  if (recorder_) recorder_->Line(frame, line);
}

// Call this only while replaying. A line recorded at frame 120 gives null at 119 and is due from
// 120 on.
const SessionReplay::Line* RecordReplay::DueLine(int64_t frame) const {
  const SessionReplay::Line* line = replay_->NextLine();
  return line && line->frame <= frame ? line : nullptr;
}

// With a negative end frame, running out of lines alone ends the replay; otherwise the end frame
// must be reached as well.
bool RecordReplay::ReplayOver(int64_t frame) const {
  return !replay_->NextLine() && (replay_->endFrame() < 0 || frame >= replay_->endFrame());
}

std::optional<std::string> RecordReplay::End(int64_t frames) {
  WorldChecksum sum = WorldChecksum::Compute();
  std::string hex = WorldChecksum::Hex(sum.total);
  std::string line = "world checksum after frame " + std::to_string(frames) + ": " + hex;
  if (recorder_ || replay_) {
    Debug::Log(line);
    std::cerr << "cornershop: " << line << "\n";
  }
  if (recorder_) recorder_->End(frames, sum);
  if (!replay_) return std::nullopt;
  std::cerr << "cornershop: replayed " << frames << " frames, " << replay_->checksumsCompared()
            << " checksums compared\n";
  // An empty recorded checksum leaves nothing to compare, so no reason is given then.
  if (!replay_->endChecksum().empty() && replay_->endChecksum() != hex)
    return "the replay ended at checksum " + hex + ", the recording at " + replay_->endChecksum();
  return std::nullopt;
}

}  // namespace cs
