/*
 * Works out the geometry of carrying a piece and words the refusals, without changing the scene.
 * MarkerPosition and the rotate functions give the pose, Blocks and SeenName judge and name what
 * is inside the marker, and OnFloor and Overlap test rectangles on the floor. Both rectangle tests
 * ignore height. The functions keep no state, so they can be called in any order.
 */
#include "floor/PlacementRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace cs::placement {

// Flattening before scaling keeps the distance the same when the player looks up or down: forward
// (0.6, -0.8, 0) becomes (1, 0, 0). Looking straight down leaves almost no flat length, so the
// division is skipped and the marker stays at the holder's x and z.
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

// Names are matched whole and by case, so an object called "floor" would block.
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

// An empty result handed on to BlockedReason turns into the off-the-floor wording.
std::string SeenName(const GameObject& blocker, bool volume) {
  if (!volume || Drawn(blocker)) return blocker.name();
  // A volume around a thing (the bin's zone) is that thing, when it stands there itself.
  const Transform* owner = blocker.transform().parent();
  if (owner && owner->gameObject().GetComponent<Collider>() && Drawn(owner->gameObject()))
    return owner->gameObject().name();
  return {};
}

// Each corner may stand on a different area, which lets a piece straddle the seam between two.
// With no areas every pose is refused.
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

namespace {

// The rectangle's corners and its two edge directions on the floor.
struct Corners {
  Vector3 at[4];
  Vector3 axis[2];
};

// The axes have unit length, so the spans measured along them in ApartAlong are in metres.
Corners CornersOf(const Footprint& f) {
  Quaternion turn = Quaternion::Euler(0, f.yaw, 0);
  Corners c;
  c.axis[0] = turn * Vector3{1, 0, 0};
  c.axis[1] = turn * Vector3{0, 0, 1};
  int i = 0;
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f})
      c.at[i++] = f.center + c.axis[0] * (sx * f.halfX) + c.axis[1] * (sz * f.halfZ);
  return c;
}

// True when the projections of both rectangles on the axis are apart (or only touch).
bool ApartAlong(Vector3 axis, const Corners& a, const Corners& b) {
  // Rounding could make flush edges seem to cross, so up to 1 mm of overlap counts as touching:
  // spans 0 to 1 and 0.9995 to 2 are apart.
  constexpr float kTouch = 1e-3f;
  auto span = [&](const Corners& c) {
    float lo = 1e30f, hi = -1e30f;
    for (const Vector3& p : c.at) {
      float d = p.x * axis.x + p.z * axis.z;
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    return std::pair{lo, hi};
  };
  auto [aLo, aHi] = span(a);
  auto [bLo, bHi] = span(b);
  return aHi <= bLo + kTouch || bHi <= aLo + kTouch;
}

}  // namespace

// Separating axis test: two convex shapes are apart exactly when some edge direction shows a gap
// between their projections. Opposite edges of a rectangle are parallel, so two directions from
// each are enough, and the first gap settles it.
bool Overlap(const Footprint& a, const Footprint& b) {
  Corners ca = CornersOf(a), cb = CornersOf(b);
  for (const Corners* c : {&ca, &cb})
    for (const Vector3& axis : c->axis)
      if (ApartAlong(axis, ca, cb)) return false;
  return true;
}

std::string SpawnSpotReason(std::string_view spot) {
  return "the piece would stand " + std::string(spot);
}

std::string SharedKeyReason(std::string_view level, std::string_view otherPiece) {
  return "the piece's " + std::string(level) + " would be saved as one with " +
         std::string(otherPiece) + "'s " + std::string(level) + ": move it a little";
}

}  // namespace cs::placement
