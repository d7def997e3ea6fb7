#pragma once
// The advertisement layer's reports of each advertisement shown or loaded, by type, and the
// paid-impression line of the debug log.
#include <string>

#include "services/AnalyticsFile.h"

namespace cs {

struct AdAnalysis {
  static void Report(const std::string& type, const std::string& what) {
    AnalyticsFile::Append("ad_" + what, {{"type", type}});
  }
};

}  // namespace cs
