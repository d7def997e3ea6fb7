#pragma once
// Turns a world-space badge about the vertical axis so that its face is read from the camera.
#include "platform/render/Camera.h"
#include "platform/runtime/Presentation.h"
#include "platform/scene/Transform.h"

namespace cs {

inline void TurnToCamera(Transform& badge) {
  // Only the eye reads a badge; a headless run has none.
  if (!Presentation::drawn()) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  Vector3 away = badge.position() - cam->transform().position();
  away.y = 0;
  if (away.sqrMagnitude() < 1e-6f) return;
  badge.SetRotation(Quaternion::LookRotation(away.normalized()));
}

}  // namespace cs
