/*
 * Turns one event into a compact JSON line and appends it, opening and closing the log on each
 * call.
 */
#include "services/AnalyticsFile.h"

#include <fstream>

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Json.h"

namespace cs {

void AnalyticsFile::Append(std::string_view name, const nlohmann::json& parameters) {
  // With no data directory set, the event is dropped without a warning.
  if (!DataDir::IsSet()) return;
  Runtime* rt = Runtime::CurrentOrNull();
  // Events sent while no runtime exists carry time 0.
  nlohmann::json line = {{"time", rt ? rt->time().unscaledTime : 0.0},
                         {"name", std::string(name)},
                         {"parameters", parameters}};
  std::ofstream out(DataDir::File(kFileName), std::ios::app);
  if (!out) {
    Debug::LogWarning(std::string("Analytics could not write ") + kFileName);
    return;
  }
  out << ToCompactJson(line) << '\n';
}

}  // namespace cs
