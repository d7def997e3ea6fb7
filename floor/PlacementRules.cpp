#include "floor/PlacementRules.h"

#include <cmath>

namespace cs::placement {

Vector3 MarkerPosition(Vector3 holder, Vector3 forward, float ahead) {
  Vector3 flat{forward.x, 0, forward.z};
  float length = std::sqrt(flat.x * flat.x + flat.z * flat.z);
  if (length > 1e-5f) flat = flat * (1.f / length);
  Vector3 at = holder + flat * ahead;
  at.y = kMarkerHeight;
  return at;
}

float RotateRight(float yaw) {
  return yaw - kRotateStep;
}
float RotateLeft(float yaw) {
  return yaw + kRotateStep;
}

bool Blocks(const Inside& inside) {
  if (inside.isPiece || inside.isPlayer) return false;
  return inside.name != "Floor" && inside.name != "Collider";
}

std::string BlockedReason(std::string_view blocker) {
  return "the piece would stand in " + std::string(blocker);
}

}  // namespace cs::placement
