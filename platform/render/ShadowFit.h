#pragma once
// Where the sun's shadow map looks: an orthographic box along the light that covers what the
// camera sees up to the shadow distance. Its centre moves in whole shadow-map texels, so shadows
// do not shimmer while the player walks.
#include "platform/math/Quaternion.h"

namespace cs {

struct ShadowView {
  Matrix4x4 view;        // world to the light's eye space (GL conventions)
  Matrix4x4 projection;  // orthographic
  Matrix4x4 viewProjection;
  float radius = 0;  // half the box's width in metres
};

struct CameraShape {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60;  // vertical, degrees
  float aspect = 16.f / 9.f;
  float nearClip = 0.05f;
};

ShadowView FitShadow(const CameraShape& camera, Quaternion lightRotation, float shadowDistance,
                     int mapSize);

}  // namespace cs
