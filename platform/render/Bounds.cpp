#include "platform/render/Bounds.h"

#include <cmath>

namespace cs {

Bounds Bounds::Transformed(const Matrix4x4& m) const {
  if (empty()) return {};
  // Centre and half-extents through the absolute matrix: the box of the eight moved corners.
  Vector3 c = m.MultiplyPoint(center());
  Vector3 e = extents();
  Vector3 half;
  for (int row = 0; row < 3; ++row)
    half[row] =
        std::fabs(m.m[0][row]) * e.x + std::fabs(m.m[1][row]) * e.y + std::fabs(m.m[2][row]) * e.z;
  return {c - half, c + half};
}

}  // namespace cs
