#pragma once
// The six planes of what a camera (or the sun's shadow box) can see, taken from its
// view-projection matrix, to skip objects that cannot appear in the picture.
#include <array>

#include "platform/math/Quaternion.h"
#include "platform/render/Bounds.h"

namespace cs {

struct Plane {
  Vector3 normal;  // points to the inside
  float distance = 0;
  float SignedDistance(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

class Frustum {
 public:
  // For an OpenGL-style clip space (x, y and z in [-w, w]).
  static Frustum FromMatrix(const Matrix4x4& viewProjection);
  bool Contains(Vector3 point) const;
  // False only when the box lies wholly outside one of the planes.
  bool Intersects(const Bounds& box) const;
  const std::array<Plane, 6>& planes() const { return planes_; }

 private:
  std::array<Plane, 6> planes_;
};

}  // namespace cs
