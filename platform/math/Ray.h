/*
 * Finds points along a line; negative distances land behind the origin.
 */
#pragma once
#include "platform/math/Vector.h"

namespace cs {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace cs
