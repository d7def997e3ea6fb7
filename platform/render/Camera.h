#pragma once
// A camera: where the world is seen from, with a vertical field of view in degrees. The first
// enabled camera tagged "MainCamera" is the main one.
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/scene/Component.h"

namespace cs {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;
  float nearClipPlane = 0.05f;
  float farClipPlane = 300.f;
  Color backgroundColor{0.45f, 0.62f, 0.85f, 1};
  // Layers drawn by this camera, one bit per layer (-1: all).
  int cullingMask = -1;

  static Camera* main();
  float aspect() const;
  // Ray from the camera through a screen pixel (origin lower-left).
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  // Screen pixel of a world point; z is the distance in front of the camera (negative behind).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Projection and view matrices for a renderer using OpenGL's right-handed clip space.
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 viewMatrix() const;
};

}  // namespace cs
