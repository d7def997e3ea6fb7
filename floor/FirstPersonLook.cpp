/*
 * Turns the body and tilts this object from drag steps; Start finds the body in a parent unless
 * one is already set.
 */
#include "floor/FirstPersonLook.h"

#include <algorithm>

#include "floor/FirstPersonMovement.h"
#include "platform/scene/GameObject.h"

namespace cs {

void FirstPersonLook::Start() {
  if (!character)
    if (auto* walker = GetComponentInParent<FirstPersonMovement>())
      character = Ref<Transform>(walker->transform());
}

void FirstPersonLook::RotateWithTouch(Vector2 myInput) {
  X = myInput.x;
  Y = myInput.y;
  if (character)
    character->SetRotation(Quaternion::AngleAxis(X, Vector3::up()) * character->rotation());
  // At pitch 55 with Y = -10 the sum 65 is clamped to 60.
  verticalRotation = std::clamp(verticalRotation - Y, -kPitchLimit, kPitchLimit);
  transform().SetLocalRotation(Quaternion::Euler(verticalRotation, 0, 0));
}

}  // namespace cs
