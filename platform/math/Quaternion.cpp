/*
 * Builds, blends and reads back rotations as quaternions, and composes, applies and inverts 4x4
 * matrices. Products act from right to left for both types, so the right operand reaches a vector
 * first. Rotating a vector and blending in Slerp rely on unit quaternions, which the builders here
 * return. TRS links the two types by storing the rotated, scaled axes as matrix columns.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace cs {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0) return identity();
  // A quaternion holds half the angle: 90 degrees about +y gives sin and cos of 45 degrees, so (0,
  // 0.707, 0, 0.707).
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
         AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-9f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Needs a unit quaternion, otherwise the result is not a pure rotation. For 90 degrees about +y
// and v = (0, 0, 1), t is (1.414, 0, 0), t * w is (1, 0, 0) and the last cross product is (0, 0,
// -1), which sum to (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.f;
  return v + t * w + Vector3::Cross(q, t);
}

// fmod keeps the sign, so -90 becomes 270 after adding a turn. Values within 0.0001 of a full turn
// become 0, which also catches a tiny negative angle that rounds up to exactly 360.
static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f - 1e-4f) r = 0;
  return r;
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Rotation matrix entries needed for the y * x * z decomposition.
  float r02 = 2 * (q.x * q.z + q.w * q.y);
  // In this decomposition r12 is minus the sine of the pitch, while r02, r22, r10 and r11 each
  // carry the cosine of the pitch as a factor.
  float r12 = 2 * (q.y * q.z - q.w * q.x);
  float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float r10 = 2 * (q.x * q.y + q.w * q.z);
  float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float r20 = 2 * (q.x * q.z - q.w * q.y);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  float sx = std::clamp(-r12, -1.f, 1.f);
  float ex = std::asin(sx);
  float ey, ez;
  // Pitch comes from asin and so lies within 90 degrees of level; Euler(100, 0, 0) reads back as
  // the equal rotation (80, 180, 180).
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Near a pitch of 90 degrees either way the cosine vanishes, and yaw and roll turn about the
    // same axis. Roll is set to 0 and yaw takes up both: Euler(90, 30, 10) reads back as (90, 20,
    // 0).
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // When up is parallel to forward their cross product is zero, so +z stands in for up; if forward
  // lies along z as well, the x axis is certain to be perpendicular.
  if (r.sqrMagnitude() == 0) r = Vector3::Cross(Vector3::forward(), f).normalized();
  if (r.sqrMagnitude() == 0) r = Vector3::right();
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix; convert to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // The branches divide by four times a component known to be large, which avoids dividing by
  // nearly zero. Looking along -z gives the diagonal (-1, 1, -1) and a trace of -1, so the m11
  // branch runs with s = 4 and yields (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float d = Dot(a, b);
  // q and -q are the same rotation, so flipping one makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches 0 and the weights below would lose accuracy,
  // so a straight blend is normalized instead.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.f);
  // The absolute value treats q and -q as equal, which keeps the result within 0 to 180.
  // Differences below roughly 0.16 degrees are reported as 0.
  return d > 0.999999f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
  // moved by column 3.
  Vector3 cx = r * Vector3{s.x, 0, 0};
  Vector3 cy = r * Vector3{0, s.y, 0};
  Vector3 cz = r * Vector3{0, 0, s.z};
  out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
  out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
  out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
  out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // m is indexed column first, so this is row `row` of the left matrix times column `c` of the
      // right one.
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
  float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
  float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
  float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
  // Matrices from TRS give w = 1 and skip the division; w = 0 has no finite point, so the
  // undivided values are returned.
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

// Leaves out column 3, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// Computes the transposed cofactors, then divides them by the determinant. In the flat array,
// a[col * 4 + row] is m[col][row].
Matrix4x4 Matrix4x4::inverse() const {
  const float* a = data();
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first column, reusing the cofactors already computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // A determinant this close to zero returns the identity that r starts as. Scale counts towards
  // it: 0.00001 on all three axes gives 1e-15 and ends here.
  if (std::fabs(det) < 1e-12f) return r;
  float* o = &r.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
  return r;
}

}  // namespace cs
