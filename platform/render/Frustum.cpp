#include "platform/render/Frustum.h"

#include <cmath>

namespace cs {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
  // Each plane is the fourth row of the matrix plus or minus one of the others.
  auto row = [&](int r) {
    return std::array<float, 4>{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]};
  };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Frustum f;
  auto set = [&](int i, const std::array<float, 4>& a, float sign, const std::array<float, 4>& b) {
    Vector3 n{a[0] + sign * b[0], a[1] + sign * b[1], a[2] + sign * b[2]};
    float d = a[3] + sign * b[3];
    float len = n.magnitude();
    if (len > 0) n = n / len, d /= len;
    f.planes_[static_cast<size_t>(i)] = {n, d};
  };
  set(0, r3, 1, r0);
  set(1, r3, -1, r0);
  set(2, r3, 1, r1);
  set(3, r3, -1, r1);
  set(4, r3, 1, r2);
  set(5, r3, -1, r2);
  return f;
}

bool Frustum::Contains(Vector3 p) const {
  for (const Plane& pl : planes_)
    if (pl.SignedDistance(p) < 0) return false;
  return true;
}

bool Frustum::Intersects(const Bounds& b) const {
  if (b.empty()) return false;
  for (const Plane& pl : planes_) {
    // The corner furthest along the plane's normal.
    Vector3 p{pl.normal.x >= 0 ? b.max.x : b.min.x, pl.normal.y >= 0 ? b.max.y : b.min.y,
              pl.normal.z >= 0 ? b.max.z : b.min.z};
    if (pl.SignedDistance(p) < 0) return false;
  }
  return true;
}

}  // namespace cs
