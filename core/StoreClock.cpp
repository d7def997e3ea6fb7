#include "core/StoreClock.h"

#include <climits>
#include <cmath>

#include "core/WorldFiles.h"
#include "core/WorldStorage.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

namespace cs {

namespace {

// The clock file keeps the hour as a float; anything a hand-edited file holds must still become
// a valid int.
int WholeHours(float hours) {
  double whole = std::trunc(static_cast<double>(hours));
  if (!(whole > INT_MIN)) return INT_MIN;
  if (whole > INT_MAX) return INT_MAX;
  return static_cast<int>(whole);
}

}  // namespace

void StoreClock::Step() {
  if (clockRunning) CloclCycle();
}

void StoreClock::CloclCycle() {
  if (clockHourCycle >= clockTimer) {
    clockTimer += Time::deltaTime();
  } else {
    clockTimer = 0;
    clockHours += 1;
  }
  if (clockHours >= 24) clockHours = 0;
  if (clock) clock->text = ClockText();
}

std::string StoreClock::ClockText() const {
  return FormatD2(clockHours) + ":" + FormatD2(static_cast<int>(clockTimer));
}

void StoreClock::LoadPlayerPosition() {
  auto showDay = [this] {
    if (dayCounter) dayCounter->text = std::to_string(SettingsStore::GetInt("daycounter"));
  };
  if (!SettingsStore::HasKey("daycounter")) {
    SettingsStore::SetInt("daycounter", 1);
    showDay();
  }
  if (std::optional<PlayerData> saved = LoadWorldFile(saveFilePath, ReadPlayerData)) {
    clockHours = WholeHours(saved->hours);
    clockTimer = saved->minutes;
  } else {
    clockHours = startingTime;
    SaveData();
  }
  showDay();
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
