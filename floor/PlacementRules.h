#pragma once
// The rules of carrying a rack or fridge to a new spot, apart from the scene: where the marker
// stands in front of the player, how it turns, which objects inside it make it red, and the pose
// the piece takes when released.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace cs {
class GameObject;
}

namespace cs::placement {

// The marker stands this high while carried, and the piece is put down at it.
inline constexpr float kMarkerHeight = 0.15f;
// One press of a rotate button turns the marker and the piece by this much.
inline constexpr float kRotateStep = 90.f;

// In front of the holder by `ahead` metres along its flattened forward, at marker height.
Vector3 MarkerPosition(Vector3 holder, Vector3 forward, float ahead);

// Right turns -90, left +90; the angle is kept as it adds up, not wrapped.
float RotateRight(float yaw);
float RotateLeft(float yaw);

// What an object inside the marker is to the overlap test.
struct Inside {
  std::string_view name;
  bool isPiece = false;   // the carried piece or one of its parts
  bool isPlayer = false;  // the player, the carry point, the pedestrian collider
};
// True when the object keeps the marker red: anything but the piece itself, the floor, the
// player and the invisible volumes named "Collider".
bool Blocks(const Inside& inside);

// The marker's colour alpha: its own divided by 2.5, so the floor shows through.
inline constexpr float MarkerAlpha(float alpha) {
  return alpha / 2.5f;
}

// The refusal when the marker is red: names what is in the way, or (an empty name) says the
// piece would leave the floor.
std::string BlockedReason(std::string_view blocker);
// What the player sees of a blocker: a solid thing is itself; a volume (a trigger) is itself
// when drawn, the thing it surrounds when it is a zone around one (the bin's), else nothing
// (empty).
std::string SeenName(const GameObject& blocker, bool volume);

// A rectangle of the store's floor, across x and z.
struct FloorArea {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};
// True when every corner of the footprint (halfX by halfZ about center, turned by yaw degrees)
// stands on one of the areas. The store's areas are rectangles that meet along whole edges (the
// shop and its expansion), so a footprint whose corners are on them stands on them.
bool OnFloor(Vector3 center, float halfX, float halfZ, float yaw,
             const std::vector<FloorArea>& areas);

// The refusals when the piece would stand off the store's floor, or cut off what customers and
// the player must get to from the entrance.
std::string OffTheFloorReason();
std::string ClosedWayReason(std::string_view to);

// A rectangle of floor taken by a piece or kept free for one: halfX by halfZ about center,
// turned by yaw degrees about the vertical.
struct Footprint {
  Vector3 center;
  float halfX = 0, halfZ = 0, yaw = 0;
};
// True when the two rectangles share floor; edges that only touch do not.
bool Overlap(const Footprint& a, const Footprint& b);

// The refusal when the piece would stand on a spot where deliveries or free offers are set down.
std::string SpawnSpotReason(std::string_view spot);
// The refusal when one of the piece's levels would be saved under the same key as a level of
// another piece (the key is the level's name and its position to the whole metre).
std::string SharedKeyReason(std::string_view level, std::string_view otherPiece);

}  // namespace cs::placement
