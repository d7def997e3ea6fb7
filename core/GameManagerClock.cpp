// The game clock, the sky and the end of the day.
#include "core/GameManager.h"
#include "platform/text/Format.h"

namespace cs {

void GameManager::CloclCycle() {
  // Advances the store clock by game time; one game hour is clockHourCycle seconds.
}

void GameManager::SkyBoxCycle() {
  // Blends the sky and the sun with the time of day.
}

std::string GameManager::ClockText() const {
  return FormatD2(clockHours) + ":" + FormatD2(static_cast<int>(clockTimer));
}

}  // namespace cs
