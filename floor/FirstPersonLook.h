#pragma once
// Looking around: a drag turns the player's body left and right and tilts the camera up and
// down within a fixed range.
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

class FirstPersonLook : public Component {
 public:
  Ref<Transform> character;  // the body that turns
  float X = 0, Y = 0;
  float verticalRotation = 0;  // camera pitch, degrees
  static constexpr float kPitchLimit = 60;

  void Start() override;
  // One drag step, in degrees: x turns the body, y tilts the camera (up lowers the pitch).
  void RotateWithTouch(Vector2 myInput);
};

}  // namespace cs
