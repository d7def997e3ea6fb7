#pragma once
// Where the game's reports go on this machine: one JSON line per event, appended to
// "analytics.jsonl" in the data directory, with the real time since start, the name and its
// parameters. Nothing that identifies the player is written: no device, account or place.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace cs {

class AnalyticsFile {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // Appends one line; when the file cannot be written, a warning is logged and the line is lost.
  static void Append(std::string_view name,
                     const nlohmann::json& parameters = nlohmann::json::object());
};

}  // namespace cs
