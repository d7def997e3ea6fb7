/*
 * Keeps finished days in memory and brings each to disk in steps: Record, then MarkPending, then
 * Save. If a stop interrupts them, Load compares the pending record with the stored day counter to
 * see how far they got.
 */
#include "core/DayHistory.h"

#include <algorithm>

#include "core/StoredKeys.h"
#include "core/WorldStorage.h"
#include "platform/log/Debug.h"

namespace cs {

void DayHistory::Load() {
  std::optional<DayHistoryData> saved = LoadWorldFile(WorldFilePath(kFileName), ReadDayHistory);
  days = saved ? std::move(saved->days) : std::vector<DayRecord>{};
  reopened_.reset();
  if (!stored::Has(stored::kPendingDayRecord)) return;
  std::optional<DayHistoryData> pending = ReadDayHistory(stored::Get(stored::kPendingDayRecord));
  // A pending record must read back as exactly one day; anything else is dropped.
  if (!pending || pending->days.size() != 1) {
    stored::Erase(stored::kPendingDayRecord);
    return;
  }
  const DayRecord& day = pending->days.front();
  // With a pending record for day 4, a counter of 4 means the day is still open, and 5 means it
  // ended.
  if (day.day >= stored::Get(stored::kDayNumber)) {
    // Its summary was open when the game stopped: the day is not over, and ending it again
    // brings this record up to date.
    reopened_ = day;
    return;
  }
  // The game stopped after the next day began and before the file took the ended day.
  if (days.empty() || days.back().day < day.day) {
    days.push_back(day);
    Debug::Log("Day " + std::to_string(day.day) +
               " had ended without reaching the history; it is recorded now");
  }
  // Runs even if the file already had the day, because saving also clears the pending record.
  Save();
}

void DayHistory::Record(const DayRecord& day) {
  DayRecord* again = !days.empty() && days.back().day == day.day ? &days.back() : nullptr;
  if (!again && reopened_ && reopened_->day == day.day) {
    // The reopened record goes back into the list first, so the merge below treats both cases
    // alike.
    days.push_back(*reopened_);
    again = &days.back();
  }
  reopened_.reset();
  if (!again) {
    days.push_back(day);
    return;
  }
  again->spentCents = day.spentCents;
  again->takenCents = day.takenCents;
  again->served += day.served;
  // Counts merge per product and reason: 2 earlier and 3 new become 5.
  for (const RefusalCount& c : day.refusals) {
    auto same = std::find_if(again->refusals.begin(), again->refusals.end(), [&](auto& r) {
      return r.product == c.product && r.reason == c.reason;
    });
    if (same != again->refusals.end())
      same->count += c.count;
    else
      again->refusals.push_back(c);
  }
}

void DayHistory::MarkPending() const {
  if (!days.empty())
    stored::Set(stored::kPendingDayRecord, WriteDayHistory(DayHistoryData{{days.back()}}));
}

void DayHistory::Save() const {
  WriteWorldFile(WorldFilePath(kFileName), WriteDayHistory(DayHistoryData{days}));
  // Erased only after the write, so a stop in between leaves the record for Load.
  stored::Erase(stored::kPendingDayRecord);
}

std::vector<DayRecord> DayHistory::Last(size_t count) const {
  // Guards the unsigned subtraction: asking for 7 of 3 days starts at 0.
  size_t from = days.size() > count ? days.size() - count : 0;
  return {days.begin() + static_cast<std::ptrdiff_t>(from), days.end()};
}

}  // namespace cs
