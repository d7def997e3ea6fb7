#pragma once
// Taking the checkout desk and leaving it: the camera moves between the player and the desk's
// camera point, and the walking controls go while the player serves.
#include "core/Outcome.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Task.h"

namespace cs {

class PlayerInteract;

class DeskFocus {
 public:
  // Taking the desk moves the camera to the desk's camera point in 0.7 s; the leave button moves
  // it back, and control returns 0.8 s after that.
  static constexpr float kFocusSeconds = 0.7f;
  static constexpr float kControlReturns = 0.8f;

  explicit DeskFocus(PlayerInteract& aim) : aim_(aim) {}

  Outcome Take();
  void Focus();
  Outcome Leave();
  Task Unfocus();
  bool leaving() const { return unfocusing_; }

 private:
  void SetWalking(bool on);
  PlayerInteract& aim_;
  bool unfocusing_ = false;
  Vector3 eyeLocal_;  // the camera's position on the player, kept while it is at the desk
};

}  // namespace cs
