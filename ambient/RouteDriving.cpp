/*
 * Stateless vector helpers: one limits a step to the distance left, the other measures a person's
 * offset along and across a heading.
 */
#include "ambient/RouteDriving.h"

#include <cmath>

namespace cs {

Vector3 StepToward(Vector3 from, Vector3 to, float distance) {
  Vector3 gap = to - from;
  float d = gap.magnitude();
  if (d <= 0.00001f || distance >= d) return to;
  return from + gap * (distance / d);
}

bool InLaneAhead(Vector3 at, Vector3 heading, Vector3 person, float reach, float halfWidth) {
  float hx = heading.x, hz = heading.z;
  float len = std::sqrt(hx * hx + hz * hz);
  if (len <= 0.00001f) return false;
  hx /= len;
  hz /= len;
  float px = person.x - at.x, pz = person.z - at.z;
  float ahead = px * hx + pz * hz;
  // Heading along +z with an offset of x 1, z 4 gives ahead 4 and side 1.
  float side = std::fabs(px * hz - pz * hx);
  return ahead >= 0 && ahead <= reach && side <= halfWidth;
}

}  // namespace cs
