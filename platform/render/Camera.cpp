/*
 * Finds the main camera and converts between world space, screen pixels and the matrices a
 * renderer needs. The two point conversions undo each other for points in front of the camera, and
 * they share the projection's field of view and aspect, so picking agrees with what is drawn.
 * Screen size is read at each call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"

namespace cs {

Camera* Camera::main() {
  for (GameObject* go : Runtime::Current().objects())
    if (go->activeInHierarchy() && go->CompareTag("MainCamera"))
      if (auto* c = go->GetComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
  // Pixels map to -1..1 across the screen: at width 800, x = 600 gives 0.5.
  float ndcX = 2.f * p.x / static_cast<float>(Screen::width()) - 1.f;
  float ndcY = 2.f * p.y / static_cast<float>(Screen::height()) - 1.f;
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.f};
  Transform& t = transform();
  return Ray{t.position(), (t.rotation() * local).normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // A point level with the camera has no projection, and dividing by its depth would blow up.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  float ndcX = local.x / (local.z * tanHalf * aspect());
  float ndcY = local.y / (local.z * tanHalf);
  return {(ndcX + 1) * 0.5f * Screen::width(), (ndcY + 1) * 0.5f * Screen::height(), local.z};
}

Matrix4x4 Camera::projectionMatrix() const {
  float f = 1.f / std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float n = nearClipPlane, fa = farClipPlane;
  Matrix4x4 m;
  m.m[0][0] = f / aspect();
  m.m[1][1] = f;
  // With the next two entries this maps the near plane to -1 and the far plane to 1 after the
  // divide by w, which is minus eye z.
  m.m[2][2] = (fa + n) / (n - fa);
  m.m[2][3] = -1;
  m.m[3][2] = 2 * fa * n / (n - fa);
  m.m[3][3] = 0;
  return m;
}

Matrix4x4 Camera::viewMatrix() const {
  // World (left-handed, +z forward) to GL eye space (right-handed, looking down -z).
  Matrix4x4 flip;
  flip.m[2][2] = -1;
  Matrix4x4 camToWorld =
      Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
  return flip * camToWorld.inverse();
}

}  // namespace cs
