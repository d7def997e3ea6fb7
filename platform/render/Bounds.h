#pragma once
// Axis-aligned boxes: mesh extents in the mesh's own space and renderer extents in the world,
// used for culling and for fitting the sun's shadow map.
#include <algorithm>
#include <limits>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace cs {

struct Bounds {
  Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max()};
  Vector3 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
              std::numeric_limits<float>::lowest()};

  static Bounds FromCenterSize(Vector3 center, Vector3 size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return empty() ? Vector3{} : max - min; }
  Vector3 extents() const { return size() * 0.5f; }
  void Encapsulate(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  void Encapsulate(const Bounds& b) {
    if (b.empty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  bool Contains(Vector3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
  // The box around this box after an affine transform (exact for the transformed corners).
  Bounds Transformed(const Matrix4x4& m) const;
};

}  // namespace cs
