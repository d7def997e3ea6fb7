#include "core/GameSpeed.h"

#include "platform/runtime/Runtime.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

void GameSpeed::ResetForNewRun() {
  SettingsStore::SetInt("doubleSpeed", 0);
}

void GameSpeed::Step() {
  // A deliberate pause (a prompt holding the game at time scale 0) is not undone here.
  if (Time::timeScale() == 0) return;
  Time::SetTimeScale(SettingsStore::GetInt("doubleSpeed") == 1 ? kDouble : 1.f);
}

}  // namespace cs
