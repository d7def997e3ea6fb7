#include "core/GameSpeed.h"

#include "core/StoredKeys.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void GameSpeed::ResetForNewRun() {
  SetDoubleSpeed(false);
}

void GameSpeed::SetDoubleSpeed(bool on) {
  stored::Set(stored::kDoubleSpeed, on ? 1 : 0);
}

void GameSpeed::Step() {
  // A deliberate pause (a prompt holding the game at time scale 0) is not undone here.
  if (Time::timeScale() == 0) return;
  Time::SetTimeScale(stored::Get(stored::kDoubleSpeed) == 1 ? kDouble : 1.f);
}

}  // namespace cs
