#include "floor/PlacementRules.h"

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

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
  if (blocker.empty()) return OffTheFloorReason();
  return "the piece would stand in " + std::string(blocker);
}

namespace {
bool Drawn(const GameObject& go) {
  for (MeshRenderer* look : go.GetComponentsInChildren<MeshRenderer>())
    if (look->enabled()) return true;
  return false;
}
}  // namespace

std::string SeenName(const GameObject& blocker, bool volume) {
  if (!volume || Drawn(blocker)) return blocker.name();
  // A volume around a thing (the bin's zone) is that thing, when it stands there itself.
  const Transform* owner = blocker.transform().parent();
  if (owner && owner->gameObject().GetComponent<Collider>() && Drawn(owner->gameObject()))
    return owner->gameObject().name();
  return {};
}

bool OnFloor(Vector3 center, float halfX, float halfZ, float yaw,
             const std::vector<FloorArea>& areas) {
  Quaternion turn = Quaternion::Euler(0, yaw, 0);
  // A corner exactly on an area's edge still stands on it.
  constexpr float kEdge = 1e-3f;
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      Vector3 corner = center + turn * Vector3{sx * halfX, 0, sz * halfZ};
      bool on = false;
      for (const FloorArea& a : areas)
        on |= corner.x >= a.minX - kEdge && corner.x <= a.maxX + kEdge &&
              corner.z >= a.minZ - kEdge && corner.z <= a.maxZ + kEdge;
      if (!on) return false;
    }
  return true;
}

std::string OffTheFloorReason() {
  return "the piece would stand outside the store's floor";
}

std::string ClosedWayReason(std::string_view to) {
  return "the piece would close the way from the entrance to " + std::string(to);
}

}  // namespace cs::placement
