#include "core/GameSpeed.h"

#include "platform/runtime/Runtime.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

void GameSpeed::ResetForNewRun() {
  SettingsStore::SetInt("doubleSpeed", 0);
}

void GameSpeed::Step() {
  Time::SetTimeScale(SettingsStore::GetInt("doubleSpeed") == 1 ? kDouble : 1.f);
}

}  // namespace cs
