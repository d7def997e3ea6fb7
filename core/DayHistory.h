#pragma once
// The finished days of this store, kept in "dayhistory.json" in the data directory: read once at
// start, rewritten whole (through a temporary file) each time a day ends. A damaged file is set
// aside with a log line and the history starts again.
#include <vector>

#include "core/DayHistoryFile.h"
#include "platform/scene/Component.h"

namespace cs {

class DayHistory : public Component {
 public:
  static constexpr const char* kFileName = "dayhistory.json";

  std::vector<DayRecord> days;  // oldest first

  void Load();
  // Adds the day that just ended. The same day ended again (after a restart while its summary
  // was open) replaces its amounts, which were read whole again, and adds the customers counted
  // since.
  void Record(const DayRecord& day);
  // The newest `count` days, oldest first.
  std::vector<DayRecord> Last(size_t count) const;
};

}  // namespace cs
