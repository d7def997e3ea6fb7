#pragma once
// Moving a rack or fridge: the aimed piece is hidden and a translucent marker of its footprint
// walks in front of the player, green on free floor and red while something stands in it. The
// player turns it in quarter turns and releases it there (or puts it back where it stood); the
// piece takes the marker's pose with its products, and its new pose and its shelves' contents
// are saved together.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Outcome.h"
#include "floor/PlacementRules.h"
#include "platform/math/Quaternion.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class DeliveryDock;
class FreeOffers;
class StoreShelves;
class WorldSaves;

class Collider;
class MeshRenderer;
class NavMeshObstacle;

class FurniturePlacement : public Component {
 public:
  static inline Ref<FurniturePlacement> instance;
  // The features it works with, wired by the game controller.
  Ref<StoreShelves> shelves;
  Ref<WorldSaves> world;
  Ref<DeliveryDock> dock;
  Ref<FreeOffers> offers;

  // The buttons bound while a piece is carried.
  Ref<GameObject> moveFurnitureRight, moveFurnitureLeft, _releaseButton, _cancelMoveButton;
  // Shown while the marker is red: why the piece cannot be put down there.
  Ref<GameObject> _placementReason;
  Ref<Text> placementReasonText;
  // Where the marker is measured from (the player's camera); unset, the player's own object.
  Ref<Transform> holder;
  // Seconds from a release to the piece standing at the marker.
  float releaseDelay = 0.2f;
  // Seconds the put-down piece drops under physics before it stands still and is saved.
  float settleTime = 1.5f;
  // The store's floor, and the expansion's, which counts once the expansion is open. With none
  // given the marker may stand anywhere.
  std::vector<placement::FloorArea> storeFloor;
  std::optional<placement::FloorArea> expansionFloor;
  // Where customers come in, and what must stay reachable from there besides every shelf's
  // stand points, each with the name a refusal gives it. Without an entrance no way is checked.
  Ref<Transform> entrance;
  std::vector<std::pair<std::string, Ref<Transform>>> mustReach;
  // Raised when a piece has been put down at a new pose (not when it is put back).
  Event<GameObject&> Placed;

  void Awake() override { instance = Ref<FurniturePlacement>(this); }

  // The aimed piece (its root or any of its shelf levels) becomes the carried one.
  Outcome Begin(GameObject& aimed);
  Outcome RotateRight();
  Outcome RotateLeft();
  // Refused while the marker is red, with what is in the way, and once releasing has started.
  Outcome Release();
  // The piece goes back to where it stood, nothing saved.
  Outcome Cancel();
  // The frame step: the marker follows the player, the overlap test colours it and the rotate
  // and release buttons show only while it is green.
  void Step();

  bool carrying() const { return static_cast<bool>(piece_); }
  bool releasing() const { return releasing_; }
  GameObject* piece() const { return piece_.get(); }
  GameObject* marker() const { return marker_.get(); }
  float yaw() const { return yaw_; }
  // The names of what stands in the marker now, as the player sees them (empty: green); an
  // empty name is a volume that belongs to nothing seen.
  std::vector<std::string> blockers() const;
  // Why a release would be refused now (empty: green): what stands in the marker, the store's
  // edge, or the way the piece would close.
  std::string refusal() const;
  // True from the put-down until the piece has settled at the pose saved for it.
  bool settling() const { return static_cast<bool>(settling_); }

  // The marker's trigger reports what enters and leaves it.
  void Entered(Collider& other);
  void Left(Collider& other);

 private:
  void Hide(GameObject& unit);
  void Unhide();
  void Finish();
  void ShowButtons(bool rotateAndRelease, bool cancel);
  void ShowReason(const std::string& reason);
  void Prune();
  bool IsPlayers(const Collider& c) const;
  Task PutDown();
  // Drops the put-down piece for settleTime, then stands it exactly at the pose saved for it.
  Task Settle(Ref<GameObject> unit, Vector3 at, float yaw, Ref<NavMeshObstacle> obstacle);
  // Saves the piece at its present pose in place of what was kept for oldPosition: its levels'
  // keys, the settings flushed, then its record; old keys no live level uses go.
  void SaveMoved(GameObject& unit, Vector3 oldPosition,
                 const std::vector<std::pair<Ref<GameObject>, std::string>>& oldKeys);
  // The floor and way checks for the marker's pose; kept until the marker moves.
  std::string CheckRoom();
  std::vector<Vector3> StandPoints(Vector3 at) const;

  Ref<GameObject> piece_;
  Ref<GameObject> marker_;
  float yaw_ = 0;
  bool releasing_ = false;
  Vector3 oldPosition_;
  Quaternion oldRotation_;
  // Each level and the settings key base its contents were kept under before the move.
  std::vector<std::pair<Ref<GameObject>, std::string>> oldKeys_;
  std::vector<Ref<MeshRenderer>> hiddenRenderers_;
  std::vector<Ref<Collider>> offColliders_;
  std::vector<Ref<GameObject>> hiddenTags_;
  Ref<NavMeshObstacle> obstacle_;
  std::vector<Ref<Collider>> inside_;
  // The piece's footprint in its own space: its navigation box.
  Vector3 footprintSize_, footprintCenter_;
  std::string room_;
  Vector3 roomAt_;
  float roomYaw_ = 0, roomAge_ = 0;
  bool roomKnown_ = false;
  Ref<GameObject> settling_;
};

}  // namespace cs
