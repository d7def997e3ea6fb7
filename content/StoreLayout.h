#pragma once
// Where everything of the store stands, as read from content/data/store.json.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace cs::content {

// Every rack and fridge is this wide; racks are this deep, fridges deeper.
inline constexpr float kPieceWidth = 2.0f;
inline constexpr float kRackDepth = 0.6f;
inline constexpr float kFridgeDepth = 0.8f;
// The widest piece's footprint corner to corner: pieces set down at two spots closer than this
// could stand in each other.
float WidestPieceReach();

struct ShelfUnitLayout {
  std::string name;
  Vector3 position;
  float yaw = 0;
  int levels = 4;
  int slots = 8;
  int clothingLevel = -1;  // the level that takes clothing only, or -1
  bool fridge = false;
};

struct PlaceLayout {
  Vector3 position;
  float yaw = 0;
};

struct BuildingLayout {
  Vector3 position;
  Vector3 size;
  Color color;
};

// A car or the bus on the road: it starts at its first route point and loops the route; the bus
// waits at its stops, each one of its route's points (by index into the route).
struct VehicleLayout {
  std::string name;
  bool bus = false;
  std::vector<Vector3> route;
  std::vector<size_t> stops;
  float speed = 10;
  Color color;
};

// People on the sidewalks: the waypoint chains they walk (each on one sidewalk, so walking from
// point to point stays on it), how many walk at once, and how near to and far from the player
// they may appear; beyond leaveDistance from the player they leave.
struct PedestrianLayout {
  std::vector<std::vector<Vector3>> chains;
  int cap = 12;
  Vector2 spawnDistance{6, 40};
  float leaveDistance = 50;
};

// A box-shaped volume: its centre and size in the world.
struct VolumeLayout {
  Vector3 center, size;
};

// A group of street props switched as the player passes: shown on walking into `show`, hidden on
// walking into `hide`, hidden until then.
struct SceneryGroupLayout {
  std::string name;
  VolumeLayout show, hide;
};

// A cashier candidate: where it shows up in the street, and the spot in the store where it waits
// with its offer, facing spotYaw.
struct CandidateLayout {
  Vector3 start, spot;
  float spotYaw = 0;
};

struct StoreLayout {
  Vector2 floorMin, floorMax;  // x and z of the shop floor
  float wallHeight = 3.4f;
  float entranceX = 0, entranceWidth = 2.6f;
  std::vector<Vector2> windows;  // x ranges in the front wall
  Vector2 expansionMin, expansionMax;
  Vector2 expansionOpening;       // z range of the opening in the side wall
  std::vector<float> barricades;  // z of each barricade across the opening
  PlaceLayout player;
  std::vector<ShelfUnitLayout> shelfUnits;  // racks first, then fridges
  PlaceLayout desk;
  int queuePlaces = 8, deskPlaces = 12;
  // Where the front of the desk's queue stands and the step from one place to the next (on the
  // floor, in store coordinates); the queue goes on past its last place at the same step.
  Vector3 queueFront, queueStep;
  int customers = 12;  // the customer objects of the scene, the most that can ever queue
  CandidateLayout cashCandidate, adCandidate;
  PlaceLayout computer, board;
  Vector3 trashBin;
  std::vector<Vector3> deliveryPoints;
  Vector3 freeBoxOffer, freeFurnitureOffer;
  Vector2 sidewalk, road, farSidewalk;  // z ranges
  float streetLength = 60;
  std::vector<BuildingLayout> buildings;
  std::vector<Vector3> customerSpawns, customerExits;
  std::vector<VehicleLayout> traffic;
  PedestrianLayout pedestrians;
  std::vector<SceneryGroupLayout> sceneryGroups;
};

// Reads and checks the layout; throws DataError naming the file, the entry and the field.
StoreLayout ParseStoreLayout(std::string_view jsonText, const std::string& fileName);
// The shipped layout (content/data/store.json), read once.
const StoreLayout& GameStoreLayout();

}  // namespace cs::content
