#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace cs {

ShadowView FitShadow(const CameraShape& cam, Quaternion lightRot, float distance, int mapSize) {
  // A sphere around the slice of the view from the near plane to the shadow distance: its size
  // does not change as the camera turns, so neither does the texel size.
  float t = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
  float diag2 = t * t * (1 + cam.aspect * cam.aspect);
  float n = cam.nearClip, f = std::max(distance, n + 0.1f);
  // Centre along the view axis that minimises the radius (clamped to the slice).
  float c = std::clamp((f * f - n * n) * (1 + diag2) / (2 * (f - n)), n, f);
  float rFar = std::sqrt((f - c) * (f - c) + f * f * diag2);
  float rNear = std::sqrt((c - n) * (c - n) + n * n * diag2);
  float r = std::max(rFar, rNear);
  Vector3 centre = cam.position + cam.rotation * Vector3{0, 0, c};

  // Snap the centre to the texel grid in the light's own axes.
  float texel = 2 * r / static_cast<float>(std::max(mapSize, 1));
  Vector3 local = Quaternion::Inverse(lightRot) * centre;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = lightRot * local;

  // Back off along the light so tall things outside the sphere still cast into it.
  float back = r + 40.f;
  Vector3 eye = centre - lightRot * Vector3::forward() * back;
  Matrix4x4 flip;
  flip.m[2][2] = -1;
  ShadowView out;
  out.radius = r;
  out.view = flip * Matrix4x4::TRS(eye, lightRot, Vector3::one()).inverse();
  float nearZ = 0.1f, farZ = back + r + 1.f;
  Matrix4x4 p;
  p.m[0][0] = 1 / r;
  p.m[1][1] = 1 / r;
  p.m[2][2] = -2 / (farZ - nearZ);
  p.m[3][2] = -(farZ + nearZ) / (farZ - nearZ);
  out.projection = p;
  out.viewProjection = p * out.view;
  return out;
}

}  // namespace cs
