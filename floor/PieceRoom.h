#pragma once
// Where a rack or fridge may stand besides walls and ways: clear of the pieces standing, of the
// spots where deliveries and free offers are set down, and with no level saved under the same
// key as a level of another piece. Placement refuses such a pose; a delivery waits for its spot.
#include <optional>
#include <string>
#include <vector>

#include "floor/PlacementRules.h"
#include "platform/scene/GameObject.h"

namespace cs {
class DeliveryDock;
class FreeOffers;
class StoreShelves;
}  // namespace cs

namespace cs::piece_room {

// The features whose pieces and spots take floor: the registered units, the delivery points and
// the free offers (any may be missing).
struct Room {
  const StoreShelves* shelves = nullptr;
  const DeliveryDock* dock = nullptr;
  const FreeOffers* offers = nullptr;
};

// The floor a piece takes at its present pose, or were it to stand at `at` turned by `yaw`: its
// navigation box (2 by 0.6 m without one).
placement::Footprint FootprintOf(const GameObject& unit);
placement::Footprint FootprintAt(const GameObject& unit, Vector3 at, float yaw);

// The spots deliveries and free offers are set down on, each named as a refusal names it, with
// the floor kept free around it.
struct Spot {
  std::string name;
  placement::Footprint area;
};
std::vector<Spot> SpawnSpots(const Room& room);

// A standing piece (a registered rack or fridge, or the free piece on offer) other than
// `except` whose floor overlaps `area`; null when none.
GameObject* PieceIn(const Room& room, const placement::Footprint& area, const GameObject* except);

// The first level of another registered piece whose key one of the unit's levels would share
// were the unit to stand at `at` turned by `yaw`.
struct SharedKey {
  std::string level;       // the level's name, the same for both
  std::string otherPiece;  // the piece the other level belongs to
};
std::optional<SharedKey> SharedKeyAt(const Room& room, GameObject& unit, Vector3 at, float yaw);

}  // namespace cs::piece_room
