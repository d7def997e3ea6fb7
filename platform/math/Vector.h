/*
 * Supplies small value types for positions, colours and screen areas, with scalar helpers in math.
 * The compound assignments go through the binary operators, so both forms give the same result.
 * Equality is exact throughout; math::Approximately is the tolerant comparison, for scalars.
 * Clamp01 bounds the scalar Lerp, and Repeat does the wrapping for DeltaAngle.
 */
#pragma once
// Vectors, colours and rectangles of the game world. The world is left-handed: x right, y up,
// z forward, angles in degrees, as the store layout data is written.
#include <algorithm>
#include <cmath>

namespace cs {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing, so
  // callers can't count on unit length. (3, 4) has length 5 and gives (0.6, 0.8).
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  // No tolerance: UpdateAgents compares positions this way to notice that game code moved an
  // object. A NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector3&) const = default;
  // Indexes are not checked: anything but 0 and 1 reaches z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: right x up gives forward, (0, 0, 1), and swapping the two negates it.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  // Extrapolates outside 0..1: from 0 to 10 at t = 1.5 gives 15, where Lerp stops at 10.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning the target itself makes repeated steps end exactly on it: 0 to 10 by 3 goes 3, 6,
    // 9, 10. The second test keeps d / m from dividing by zero when maxDelta is negative.
    if (m <= maxDelta || m < 1e-6f) return target;
    return current + d / m * maxDelta;
  }
};

constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Maps 0..255 to 0..1 without clamping, so 51 becomes 0.2.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

// Axis-aligned rectangle with its origin at the lower-left corner (screen space: y up).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Left and bottom edges are inside, right and top are outside, so a point on the border of two
  // adjoining rectangles belongs to one of them.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

namespace math {
inline float Clamp01(float v) {
  return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float Repeat(float t, float length) {
  // Floor rounds down, so negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
  // clamp catches rounding, which can still yield length itself for a tiny negative t. length must
  // be above zero.
  return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 is over half a turn and becomes -20.
  float d = Repeat(target - current, 360.f);
  return d > 180.f ? d - 360.f : d;
}
inline bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, but at least 8e-6 so that values near
  // zero can match. Around 1000 it is 0.001.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
}  // namespace math

}  // namespace cs
