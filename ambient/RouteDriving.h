#pragma once
// The arithmetic of a vehicle on its route: one frame's step toward the route point it drives to,
// and whether a person stands in the lane ahead of it.
#include "platform/math/Vector.h"

namespace cs {

// Moves `from` toward `to` by at most `distance`; a step never goes past the point, so a long
// frame (double speed on a slow phone) lands on the point instead of hopping over it.
Vector3 StepToward(Vector3 from, Vector3 to, float distance);

// Whether `person` stands in the lane of a vehicle at `at` heading along the unit `heading`: ahead
// of it by no more than `reach` and within `halfWidth` of its line, on the ground plane.
bool InLaneAhead(Vector3 at, Vector3 heading, Vector3 person, float reach, float halfWidth);

}  // namespace cs
