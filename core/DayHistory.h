#pragma once
// The finished days of this store, kept in "dayhistory.json" in the data directory: read once at
// start, rewritten whole (through a temporary file) each time the next day begins. A damaged file
// is set aside with a log line and the history starts again.
#include <optional>
#include <vector>

#include "core/DayHistoryFile.h"
#include "platform/scene/Component.h"

namespace cs {

class DayHistory : public Component {
 public:
  static constexpr const char* kFileName = "dayhistory.json";

  std::vector<DayRecord> days;  // oldest first

  void Load();
  // Adds the day that just ended, in memory. The same day ended again (after a restart while
  // its summary was open) replaces its amounts, which were read whole again, and adds the
  // customers counted since.
  void Record(const DayRecord& day);
  // The day recorded last, kept in the settings store under "pendingDayRecord": written in the same
  // commit as the next day's counter, so the two are on disk together or not at all.
  void MarkPending() const;
  // Writes the history, once the next day has begun and its counters are on disk, and drops the
  // pending record. Load settles a pending record a stop left behind.
  void Save() const;

  // The newest `count` days, oldest first.
  std::vector<DayRecord> Last(size_t count) const;

 private:
  // The record of a day whose summary was open when the game stopped, taken up when it ends.
  std::optional<DayRecord> reopened_;
};

}  // namespace cs
