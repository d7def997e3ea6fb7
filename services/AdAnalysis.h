#pragma once
// The advertisement layer's reports of each advertisement shown or loaded, by type, and the
// paid-impression line of the debug log.
#include <string>

#include "platform/log/Debug.h"
#include "services/AnalyticsFile.h"

namespace cs {

struct AdAnalysis {
  static void Report(const std::string& type, const std::string& what) {
    AnalyticsFile::Append("ad_" + what, {{"type", type}});
    // The stand-in network pays nothing, so its impressions are worth 0.
    if (what == "shown") Debug::Log("Paid impression: " + type + ", value 0 (local network)");
  }
};

}  // namespace cs
