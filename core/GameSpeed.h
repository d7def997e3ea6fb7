#pragma once
// The game speed: double speed while the "doubleSpeed" setting is 1, normal otherwise. Every run
// starts at normal speed.
#include "platform/scene/Component.h"

namespace cs {

class GameSpeed : public Component {
 public:
  static constexpr float kDouble = 2;

  void ResetForNewRun();
  // Turns double speed on or off; the clock follows at the next Step.
  static void SetDoubleSpeed(bool on);
  // Applies the setting to the game clock; once a frame, after everything else.
  void Step();
};

}  // namespace cs
