#pragma once
// Turns a world-space badge about the vertical axis so that its face is read from the camera.
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace cs {

inline void TurnToCamera(Transform& badge) {
  Camera* cam = Camera::main();
  if (!cam) return;
  Vector3 away = badge.position() - cam->transform().position();
  away.y = 0;
  if (away.sqrMagnitude() < 1e-6f) return;
  badge.SetRotation(Quaternion::LookRotation(away.normalized()));
}

}  // namespace cs
