#include "core/StoreClock.h"

#include "core/RunState.h"
#include "core/SkyCycle.h"
#include "core/StoredKeys.h"
#include "core/WorldFiles.h"
#include "core/WorldStorage.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"

namespace cs {

namespace {
// 20:59, where the guided run's clock holds.
constexpr float kLastMinute = 59;
}  // namespace

void StoreClock::Step() {
  if (clockRunning) CloclCycle();
}

void StoreClock::CloclCycle() {
  clockTimer += Time::deltaTime();
  // The seconds past the end of an hour carry into the next one, so every hour lasts exactly
  // clockHourCycle and the label never reads ":60".
  if (clockHourCycle > 0) {
    while (clockTimer >= clockHourCycle) {
      clockTimer -= clockHourCycle;
      clockHours += 1;
    }
  }
  // The guided run's clock stops short of the night, however long the frame.
  if (run && run->isTutorial && clockHours >= SkyCycle::kNightFrom) {
    clockHours = SkyCycle::kNightFrom - 1;
    clockTimer = kLastMinute;
  }
  if (clockHours >= kHoursInDay) clockHours %= kHoursInDay;
  if (clock) clock->text = ClockText();
}

void StoreClock::StartGuidedRun() {
  if (clockHours < SkyCycle::kDayFrom || clockHours >= SkyCycle::kNightFrom)
    SetClock(startingTime, 0);
}

std::string StoreClock::ClockText() const {
  return FormatD2(clockHours) + ":" + FormatD2(static_cast<int>(clockTimer));
}

void StoreClock::SetClock(int hours, float minutes) {
  clockHours = hours;
  clockTimer = minutes;
  clockRunning = true;
  if (clock) clock->text = ClockText();
}

void StoreClock::ShowDayNumber() {
  if (dayCounter) dayCounter->text = std::to_string(stored::Get(stored::kDayNumber));
}

void StoreClock::CountNextDay() {
  stored::Set(stored::kDayNumber, stored::Get(stored::kDayNumber) + 1);
}

void StoreClock::LoadPlayerPosition() {
  if (!stored::Has(stored::kDayNumber)) {
    stored::Set(stored::kDayNumber, 1);
    ShowDayNumber();
  }
  if (std::optional<PlayerData> saved = LoadWorldFile(saveFilePath, ReadPlayerData)) {
    Restore(*saved);
  } else {
    clockHours = startingTime;
    SaveData();
  }
  if (clock) clock->text = ClockText();
  ShowDayNumber();
}

void StoreClock::Restore(const PlayerData& saved) {
  // Any hour of the day is a time the game can be left at, the night's included; a clock outside
  // the day (a hand-edited or foreign file) starts the day afresh instead.
  bool valid = saved.hours >= 0 && saved.hours < kHoursInDay && saved.minutes >= 0 &&
               saved.minutes <= clockHourCycle;
  if (!valid) {
    Debug::LogWarningf(
        "playerFile.json holds the clock {} h {} s, which is no time of day; the "
        "clock starts at {}:00",
        FormatGeneral(saved.hours), FormatGeneral(saved.minutes), FormatD2(kOpeningHour));
    clockHours = kOpeningHour;
    clockTimer = 0;
    return;
  }
  clockHours = static_cast<int>(saved.hours);
  clockTimer = saved.minutes;
  // A file written at the very end of an hour holds its last second: that is the next hour.
  if (clockTimer >= clockHourCycle) {
    clockTimer = 0;
    clockHours = (clockHours + 1) % kHoursInDay;
  }
}

void StoreClock::SaveData() {
  PlayerData data;
  if (GameObject* player = GameObject::FindWithTag("Player"))
    data.position = player->transform().position();
  data.hours = static_cast<float>(clockHours);
  data.minutes = clockTimer;
  data.days = dayCount;
  WriteWorldFile(saveFilePath, WritePlayerData(data));
}

}  // namespace cs
