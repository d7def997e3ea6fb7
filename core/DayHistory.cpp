/*
 * Keeps the store's finished days in memory and on disk in step: each recorded day is merged or
 * appended before the whole list is written again.
 */
#include "core/DayHistory.h"

#include <algorithm>

#include "core/WorldStorage.h"

namespace cs {

void DayHistory::Load() {
  std::optional<DayHistoryData> saved = LoadWorldFile(WorldFilePath(kFileName), ReadDayHistory);
  days = saved ? std::move(saved->days) : std::vector<DayRecord>{};
}

void DayHistory::Record(const DayRecord& day) {
  // Only the newest day is compared. If 5 were served and the same day arrives again with 2,
  // served becomes 7, while the cents are overwritten.
  if (!days.empty() && days.back().day == day.day) {
    DayRecord& again = days.back();
    again.spentCents = day.spentCents;
    again.takenCents = day.takenCents;
    again.served += day.served;
    for (const RefusalCount& c : day.refusals) {
      auto same = std::find_if(again.refusals.begin(), again.refusals.end(), [&](auto& r) {
        return r.product == c.product && r.reason == c.reason;
      });
      if (same != again.refusals.end())
        same->count += c.count;
      else
        again.refusals.push_back(c);
    }
  } else {
    days.push_back(day);
  }
  WriteWorldFile(WorldFilePath(kFileName), WriteDayHistory(DayHistoryData{days}));
}

std::vector<DayRecord> DayHistory::Last(size_t count) const {
  // The test keeps the unsigned subtraction from wrapping: 7 asked of 3 days starts at 0.
  size_t from = days.size() > count ? days.size() - count : 0;
  return {days.begin() + static_cast<std::ptrdiff_t>(from), days.end()};
}

}  // namespace cs
