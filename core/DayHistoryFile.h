#pragma once
// The history of finished days ("dayhistory.json"): per day its number, what was spent and taken
// (in whole cents, so no sum drifts), the profit, the customers served and what they refused.
// Like the world files, the reader and writer are pure functions from text to records and back:
// a writer's text reads back as the same record, and the reader gives nothing, with a reason, for
// anything its writer would not write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Refusals.h"

namespace cs {

struct DayRecord {
  int day = 1;
  int64_t spentCents = 0;
  int64_t takenCents = 0;
  int served = 0;
  std::vector<RefusalCount> refusals;
  int64_t profitCents() const { return takenCents - spentCents; }
  bool operator==(const DayRecord&) const = default;
};

struct DayHistoryData {
  std::vector<DayRecord> days;  // oldest first
  bool operator==(const DayHistoryData&) const = default;
};

// Amounts beyond this many cents are no store's day; the reader refuses them, which also keeps
// the profit's subtraction exact.
inline constexpr int64_t kMaxDayCents = int64_t{1} << 53;

std::string WriteDayHistory(const DayHistoryData& data);
std::optional<DayHistoryData> ReadDayHistory(std::string_view text, std::string* error = nullptr);

}  // namespace cs
