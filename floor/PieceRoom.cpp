/*
 * Weighs a proposed pose for a rack or fridge against what already claims floor. A unit and a pose
 * become a rectangle through FootprintAt, and PieceIn measures such a rectangle against the
 * standing pieces, while SpawnSpots lists the rectangles deliveries and offers need. SharedKeyAt
 * asks a different question of the same pose: which save keys the unit's levels would get there.
 * Nothing is cached, so each answer holds only for the scene as it is at the call.
 */
#include "floor/PieceRoom.h"

#include "floor/DeliveryDock.h"
#include "floor/FreeOffers.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"

namespace cs::piece_room {

namespace {

bool Standing(const GameObject* unit) {
  return unit && unit->activeInHierarchy();
}

placement::Footprint Area(const Transform& spot, Vector2 size) {
  return {spot.position(), size.x / 2, size.y / 2, spot.eulerAngles().y};
}

}  // namespace

// The box's center offset is turned with the unit, so a box centred 1 m along x lies 1 m along z
// from `at` when yaw is 90. Height is dropped, as only floor is compared.
placement::Footprint FootprintAt(const GameObject& unit, Vector3 at, float yaw) {
  Vector3 size{2, 2, 0.6f}, center{0, 1, 0};
  if (auto* box = unit.GetComponent<NavMeshObstacle>()) {
    size = box->size;
    center = box->center;
  }
  Vector3 middle = at + Quaternion::Euler(0, yaw, 0) * Vector3{center.x, 0, center.z};
  return {middle, size.x / 2, size.z / 2, yaw};
}

placement::Footprint FootprintOf(const GameObject& unit) {
  const Transform& t = unit.transform();
  return FootprintAt(unit, t.position(), t.eulerAngles().y);
}

std::vector<Spot> SpawnSpots(const Room& room) {
  std::vector<Spot> spots;
  if (const DeliveryDock* dock = room.dock) {
    // The label follows the index, so an empty first point is skipped without the second one
    // taking its name.
    for (size_t i = 0; i < dock->deliveryPoints.size(); ++i)
      if (const Ref<Transform>& point = dock->deliveryPoints[i])
        spots.push_back({i == 0 ? "where boxes are delivered" : "where furniture is delivered",
                         Area(*point, dock->spotArea)});
    // Offer spots borrow their size from the dock's spotArea, so without a dock none are listed.
    if (const FreeOffers* offers = room.offers) {
      if (offers->randomlyInstantiatedPosition)
        spots.push_back({"where the free box is offered",
                         Area(*offers->randomlyInstantiatedPosition, dock->spotArea)});
      if (offers->deliveryPosOnAd)
        spots.push_back({"where the free furniture is offered",
                         Area(*offers->deliveryPosOnAd, dock->spotArea)});
    }
  }
  return spots;
}

GameObject* PieceIn(const Room& room, const placement::Footprint& area, const GameObject* except) {
  // Pieces put down side by side may share a few centimetres (the marker's volume is a little
  // smaller than the piece): that is standing beside, not in.
  constexpr float kBeside = 0.05f;
  std::vector<GameObject*> pieces;
  if (room.shelves)
    for (const Ref<GameObject>& unit : room.shelves->shelfes) pieces.push_back(unit.get());
  if (room.offers) pieces.push_back(room.offers->adsFurnitureInstantiated.get());
  for (GameObject* piece : pieces)
    if (Standing(piece) && piece != except) {
      placement::Footprint taken = FootprintOf(*piece);
      // Only the standing piece shrinks: one of 2 by 0.6 m counts as 1.9 by 0.5 m.
      taken.halfX -= kBeside;
      taken.halfZ -= kBeside;
      if (placement::Overlap(area, taken)) return piece;
    }
  return nullptr;
}

std::optional<SharedKey> SharedKeyAt(const Room& room, GameObject& unit, Vector3 at, float yaw) {
  const StoreShelves* shelves = room.shelves;
  auto* manager = unit.GetComponent<ShelfManager>();
  if (!shelves || !manager) return std::nullopt;
  Quaternion turn = Quaternion::Euler(0, yaw, 0);
  for (const Ref<InteractableObjects>& level : manager->shelfList) {
    if (!level) continue;
    // Taken into the unit's own space and then carried to the proposed pose, so the unit is tested
    // without being moved.
    Vector3 local = unit.transform().InverseTransformPoint(level->transform().position());
    std::string base = ShelfKeyBase(level->gameObject().name(), at + turn * local);
    if (InteractableObjects* other = shelves->FirstLevelKeyedAs(base, &unit))
      return SharedKey{level->gameObject().name(),
                       other->furnitureShelf ? other->furnitureShelf->name() : std::string()};
  }
  return std::nullopt;
}

}  // namespace cs::piece_room
