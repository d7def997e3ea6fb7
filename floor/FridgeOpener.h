#pragma once
// The volume in front of a fridge: its door swings open when a customer or the player steps in,
// and shut when they step out. A chest freezer's lid swings about its horizontal axis.
#include "platform/math/Quaternion.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"

namespace cs {

class FridgeOpener : public Component {
 public:
  Ref<GameObject> fridgeDoor;
  float startRotation = 0;  // closed, degrees
  float endRotation = 90;   // open, degrees
  bool freezer = false;
  // The two poses of the swing under way, set when a swing starts.
  Quaternion startRotationFinal;
  Quaternion endRotationFinal;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // About a second from `from` to `to` degrees. A newer swing does not stop an older one.
  Task Swing(float from, float to);
};

}  // namespace cs
