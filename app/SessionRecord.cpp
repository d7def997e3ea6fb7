/*
 * Writes a play session as JSON lines and reads it back for a replay. SessionStart::ReadFiles
 * gathers the starting files, SessionRecorder::Open puts them in the first line, and the later
 * calls append lines marked with a frame count. SessionReplay::Load sorts those lines into maps by
 * frame and lists by order, from which a frame loop takes events, times, driver lines and
 * readings, while Check compares the world with the recorded checksum. The short keys written here
 * are the ones Load tests for, so both sides must change together.
 */
#include "app/SessionRecord.h"

#include <algorithm>
#include <system_error>

namespace cs {

namespace {

using json = nlohmann::json;

// The starting files travel in the recording; a data directory bigger than this is not a game's.
constexpr uintmax_t kMostStartingBytes = 64u << 20;

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// File bytes need not be valid UTF-8, which a JSON string must be, so they travel as text. Three
// bytes make 24 bits, written as four characters of six bits; a short last group is filled with
// '='. The single byte "M" (77) gives the indices 19 and 16, so "TQ==".
std::string Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

// The strict inverse of Base64: a length that is not a multiple of 4, a foreign character or a
// misplaced '=' gives null. Empty text gives an empty string, so an empty file survives the trip.
std::optional<std::string> FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      int v;
      // Padding counts only in the last two places of the last group. Once one '=' is seen, the
      // next branch refuses anything but another, so "TQ=A" fails.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v = 0;
        ++pad;
      } else if (pad) {
        return std::nullopt;
      } else if (const char* at = std::char_traits<char>::find(kBase64, 64, c)) {
        // The search covers 64 characters, which keeps the array's closing NUL from matching a NUL
        // in the text.
        v = static_cast<int>(at - kBase64);
      } else {
        return std::nullopt;
      }
      n = n << 6 | static_cast<uint32_t>(v);
    }
    // Two pads leave one byte of the group and one pad leaves two: "TQ==" gives back just "M".
    out += static_cast<char>(n >> 16 & 255);
    if (pad < 2) out += static_cast<char>(n >> 8 & 255);
    if (pad < 1) out += static_cast<char>(n & 255);
  }
  return out;
}

// Only plain names travel: a recording can never name a path outside the data directory.
bool PlainFileName(const std::string& name) {
  // Both slashes are refused whatever the platform, and a NUL because a C path would end there.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::optional<std::map<std::string, std::string>> SessionStart::ReadFiles(
    const std::filesystem::path& dir, std::string* error) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    // The log and crash reports are written by a session, never read as its state.
    if (!entry.is_regular_file() || name == "cornershop.log" || name.starts_with("crash")) continue;
    total += entry.file_size(ec);
    // Tested before the file is read, so one that passes the limit is not loaded into memory
    // first. Exactly 64 MB still fits.
    if (total > kMostStartingBytes) {
      if (error) *error = "the data directory holds more than 64 MB";
      return std::nullopt;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end bit, which this catches; an empty file
    // passes.
    if (!in.good() && !in.eof()) {
      if (error) *error = "cannot read " + entry.path().string();
      return std::nullopt;
    }
    files[name] = std::move(bytes);
  }
  // A folder that cannot be opened gives an end iterator, so the loop body is skipped and the
  // reason is still in ec.
  if (ec) {
    if (error) *error = "cannot list " + dir.string() + ": " + ec.message();
    return std::nullopt;
  }
  return files;
}

// Replaces a file already at that path. The start line is flushed at once, because Load refuses a
// recording without it.
std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::filesystem::path& file,
                                                       const SessionStart& start,
                                                       std::string* error) {
  auto r = std::unique_ptr<SessionRecorder>(new SessionRecorder);
  r->out_.open(file, std::ios::binary | std::ios::trunc);
  if (!r->out_) {
    if (error) *error = "cannot write the recording " + file.string();
    return nullptr;
  }
  json files = json::object();
  for (const auto& [name, bytes] : start.files) files[name] = Base64(bytes);
  r->Write({{"session", 1},
            {"seed", start.seed},
            {"windowed", start.windowed},
            {"width", start.width},
            {"height", start.height},
            {"safeArea", start.safeArea},
            {"files", std::move(files)}},
           true);
  return r;
}

// dump() without an indent escapes line breaks inside strings, so a record stays on the one line
// that Load's getline expects. A flush also pushes out the unflushed records before it, since they
// share the stream.
void SessionRecorder::Write(const json& j, bool flush) {
  out_ << j.dump() << '\n';
  if (flush) out_.flush();
}

// Several events in one frame become several lines with the same "f"; Load keeps their order.
void SessionRecorder::Event(int64_t frame, const InputEvent& e) {
  Write({{"f", frame}, {"in", e.ToJson()}});
}

void SessionRecorder::FrameTime(int64_t frame, float dt) {
  Write({{"f", frame}, {"dt", dt}});
}

void SessionRecorder::Line(int64_t frame, const std::string& line) {
  Write({{"f", frame}, {"line", line}}, true);
}

// The replay hands readings out by order alone; the frame only helps Load find the last frame of a
// session with no end line.
void SessionRecorder::Reading(int64_t frame, double value) {
  Write({{"f", frame}, {"rt", value}});
}

// `frames` is the count already run, so checksums fall at 60, 120 and so on. Load keeps the parts
// rather than the sum, which lets Check name what differs.
void SessionRecorder::AfterFrame(int64_t frames) {
  if (frames % kChecksumEvery != 0) return;
  WorldChecksum sum = WorldChecksum::Compute();
  Write({{"f", frames}, {"sum", WorldChecksum::Hex(sum.total)}, {"parts", sum.parts}}, true);
}

void SessionRecorder::End(int64_t frames, const WorldChecksum& sum) {
  Write({{"end", frames}, {"sum", WorldChecksum::Hex(sum.total)}}, true);
}

std::unique_ptr<SessionReplay> SessionReplay::Load(const std::filesystem::path& file,
                                                   std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SessionReplay> {
    if (error) *error = file.string() + ": " + why;
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  auto r = std::unique_ptr<SessionReplay>(new SessionReplay);
  std::string text;
  int64_t lastFrame = 0;
  for (int number = 1; std::getline(in, text); ++number) {
    // With exceptions off, broken text parses to a discarded value, which is not an object and so
    // takes the branch below.
    json j = json::parse(text, nullptr, false);
    std::string where = "line " + std::to_string(number);
    if (!j.is_object()) {
      // A session stopped from outside can end in half a line; everything before it counts.
      if (in.peek() == EOF) break;
      return fail(where + " is not a JSON object");
    }
    if (number == 1) {
      // Indexing a missing key here adds a null, so an absent seed or file list fails its type
      // test instead of throwing.
      if (!j.contains("session") || !j["seed"].is_number_unsigned() || !j["files"].is_object())
        return fail("is not a recorded session (no start line)");
      r->start_.seed = j["seed"].get<uint32_t>();
      r->start_.windowed = j.value("windowed", false);
      r->start_.width = j.value("width", 1280);
      r->start_.height = j.value("height", 720);
      r->start_.safeArea = j.value("safeArea", "");
      r->started_ = true;
      for (const auto& [name, value] : j["files"].items()) {
        std::optional<std::string> bytes =
            value.is_string() ? FromBase64(value.get<std::string>()) : std::nullopt;
        if (!PlainFileName(name) || !bytes) return fail("the starting file '" + name + "' is bad");
        r->start_.files[name] = std::move(*bytes);
      }
      continue;
    }
    if (j.contains("end")) {
      if (!j["end"].is_number_integer()) return fail(where + ": a bad end");
      // Reading stops at the end line; whatever follows it is not looked at.
      r->end_ = j["end"].get<int64_t>();
      r->endChecksum_ = j.value("sum", "");
      break;
    }
    if (!j.contains("f") || !j["f"].is_number_integer() || j["f"].get<int64_t>() < 0)
      return fail(where + " has no frame");
    int64_t f = j["f"].get<int64_t>();
    lastFrame = std::max(lastFrame, f);
    if (auto it = j.find("in"); it != j.end()) {
      std::optional<InputEvent> e = InputEvent::FromJson(*it);
      if (!e) return fail(where + ": an input event of no known kind");
      r->events_[f].push_back(*e);
    } else if (auto dt = j.find("dt"); dt != j.end() && dt->is_number()) {
      r->frameTimes_[f] = dt->get<float>();
    } else if (auto line = j.find("line"); line != j.end() && line->is_string()) {
      r->lines_.push_back({f, line->get<std::string>()});
    } else if (auto rt = j.find("rt"); rt != j.end() && rt->is_number()) {
      r->readings_.push_back(rt->get<double>());
    } else if (auto parts = j.find("parts"); parts != j.end() && parts->is_array() &&
                                             parts->size() == WorldChecksum::kPartCount) {
      // The part count was matched above, so Check can index the values without a bounds test.
      std::vector<uint64_t> values;
      for (const json& p : *parts) {
        if (!p.is_number_unsigned()) return fail(where + ": a bad checksum");
        values.push_back(p.get<uint64_t>());
      }
      r->checksums_[f] = std::move(values);
    } else {
      return fail(where + " is not an event, a frame time, a line, a reading or a checksum");
    }
  }
  // An empty file, or one whose only line is cut short, leaves the loop without a start.
  if (!r->started_) return fail("is not a recorded session (no start line)");
  // A session stopped from outside has no end line: it ends with the last frame it recorded.
  if (r->end_ < 0) r->end_ = lastFrame;
  return r;
}

// The pointer leads into the replay's own map, so it must not outlive the replay. Null means the
// frame had no events.
const std::vector<InputEvent>* SessionReplay::EventsAt(int64_t frame) const {
  auto it = events_.find(frame);
  return it == events_.end() ? nullptr : &it->second;
}

std::optional<float> SessionReplay::FrameTimeAt(int64_t frame) const {
  auto it = frameTimes_.find(frame);
  return it == frameTimes_.end() ? std::nullopt : std::optional<float>(it->second);
}

// Each call uses up a reading, so the replayed code must ask as often as the recorded session did;
// one extra call shifts every later value.
std::optional<double> SessionReplay::NextReading() {
  if (readings_.empty()) return std::nullopt;
  double v = readings_.front();
  readings_.pop_front();
  return v;
}

// Null means either that no checksum was recorded at this count or that it matched;
// checksumsCompared() tells whether anything was compared.
std::optional<std::string> SessionReplay::Check(int64_t frames) const {
  auto it = checksums_.find(frames);
  if (it == checksums_.end()) return std::nullopt;
  ++compared_;
  WorldChecksum now = WorldChecksum::Compute(), recorded;
  for (int i = 0; i < WorldChecksum::kPartCount; ++i) recorded.parts[i] = it->second[i];
  if (now == recorded) return std::nullopt;
  return "the replay parted from the recording at frame " + std::to_string(frames) + ": " +
         now.Differences(recorded) + " differ";
}

}  // namespace cs
