// The game clock, the sky and the end of the day.
#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"

namespace cs {

void GameManager::CloclCycle() {
  if (clockHourCycle >= clockTimer) {
    clockTimer += Time::deltaTime();
  } else {
    clockTimer = 0;
    clockHours += 1;
  }
  if (clockHours >= 24) clockHours = 0;
  if (clock) clock->text = ClockText();
}

void GameManager::SkyBoxCycle() {
  // Blends the sky and the sun with the time of day.
}

std::string GameManager::ClockText() const {
  return FormatD2(clockHours) + ":" + FormatD2(static_cast<int>(clockTimer));
}

}  // namespace cs
