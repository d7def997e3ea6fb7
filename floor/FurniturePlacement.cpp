#include "floor/FurniturePlacement.h"

#include <algorithm>

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "floor/InteractableObjects.h"
#include "floor/PieceRoom.h"
#include "floor/PlacementRules.h"
#include "floor/PlayerInteract.h"
#include "floor/SelfPosition.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
#include "floor/StoreExpansion.h"
#include "floor/StoreShelves.h"
#include "floor/WorldSaves.h"
#include "hud/UIManager.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

namespace {

// The pieces and spots that take floor, as this feature was wired.
piece_room::Room RoomOf(const FurniturePlacement& feature) {
  return {feature.shelves.get(), feature.dock.get(), feature.offers.get()};
}

const Color kFree{0.2f, 0.9f, 0.3f, placement::MarkerAlpha(1.f)};
const Color kBlocked{0.95f, 0.2f, 0.15f, placement::MarkerAlpha(1.f)};
// The floor and way checks are asked again once the marker has moved this far or turned, and
// every so often while it stands (another piece may have been put down meanwhile).
constexpr float kRecheckDistance = 0.05f;
constexpr float kRecheckSeconds = 0.5f;
// The footprint drawn on the floor under the marker, just proud of it.
constexpr float kFootprintLift = 0.01f;
constexpr float kFootprintThickness = 0.01f;

// Reports the marker's trigger contacts to the placement.
class MarkerVolume final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    if (FurniturePlacement::instance) FurniturePlacement::instance->Entered(other);
  }
  void OnTriggerExit(Collider& other) override {
    if (FurniturePlacement::instance) FurniturePlacement::instance->Left(other);
  }
};

// The unit a piece or one of its shelf levels belongs to.
GameObject* UnitOf(GameObject& aimed) {
  auto* item = aimed.GetComponent<InteractableObjects>();
  // A free piece on offer has its items set to Ads, so it resolves to nothing and cannot be moved.
  if (item && item->type == Type::Furniture) return &aimed;
  if (item && item->type == Type::Shelf && item->furnitureShelf) return item->furnitureShelf.get();
  return nullptr;
}

std::vector<InteractableObjects*> LevelsOf(GameObject& unit) {
  std::vector<InteractableObjects*> levels;
  auto* manager = unit.GetComponent<ShelfManager>();
  if (!manager) return levels;
  for (const Ref<InteractableObjects>& level : manager->shelfList)
    if (level) levels.push_back(level.get());
  return levels;
}

void ShowMoveButton(bool on) {
  if (UIManager* ui = UIManager::instance.get(); ui && ui->_interactFurniture)
    ui->_interactFurniture->SetActive(on);
}

}  // namespace

// Every refusal comes before piece_ is set, so a refused call changes nothing. Otherwise the unit
// is hidden, the marker built, and one Step run at once so that pose, colour and buttons are right
// from the start.
Outcome FurniturePlacement::Begin(GameObject& aimed) {
  if (piece_) return Refused("a piece is being moved already");
  if (settling_) return Refused("the piece put down is still settling");
  if (RunState::Tutorial()) return Refused("the guided run keeps the racks where they stand");
  if (PlayerInteract::instance && PlayerInteract::instance->pickedObject)
    return Refused("a box is carried");
  GameObject* unit = UnitOf(aimed);
  if (!unit) return Refused("no rack or fridge is aimed at");
  auto* item = unit->GetComponent<InteractableObjects>();
  piece_ = Ref<GameObject>(unit);
  item->carried = true;
  oldPosition_ = unit->transform().position();
  oldRotation_ = unit->transform().rotation();
  // Each level's storage key depends on its position, so the keys are taken now, before the unit
  // moves; SaveMoved later deletes those no longer in use.
  oldKeys_.clear();
  for (InteractableObjects* level : LevelsOf(*unit))
    oldKeys_.emplace_back(Ref<GameObject>(level->gameObject()),
                          ShelfKeyBase(level->gameObject().name(), level->transform().position()));
  yaw_ = 0;  // the marker starts square to the store whatever the piece's angle
  // Used when the unit has no obstacle: 2 wide, 2 high and 0.6 deep, centred 1 above its origin.
  Vector3 size{2, 2, 0.6f}, center{0, 1, 0};
  obstacle_ = Ref<NavMeshObstacle>(unit->GetComponent<NavMeshObstacle>());
  if (obstacle_) {
    size = obstacle_->size;
    center = obstacle_->center;
  }
  footprintSize_ = size;
  footprintCenter_ = center;
  // Forces a full room check in the first Step, whatever pose an earlier move was last checked at.
  roomKnown_ = false;
  room_.clear();
  Hide(*unit);

  auto& marker = GameObject::Create("placementMarker");
  marker.transform().SetPosition(oldPosition_);
  auto& look = GameObject::Create("volume", &marker.transform());
  look.transform().SetLocalPosition({center.x, size.y / 2, center.z});
  AttachMesh(look, Mesh::Box(size), Material::Create(kFree, "placementMarker"));
  // Where the piece will stand, drawn on the floor: the marker itself floats above it.
  auto& plate = GameObject::Create("footprint", &marker.transform());
  plate.transform().SetLocalPosition(
      {center.x, -placement::kMarkerHeight + kFootprintLift, center.z});
  AttachMesh(plate, Mesh::Box({size.x, kFootprintThickness, size.z}),
             Material::Create(kFree, "placementFootprint"));
  // The volume stands clear of the floor it rests on.
  auto& volume = marker.AddComponent<BoxCollider>(
      Vector3{size.x - 0.05f, size.y - 0.2f, size.z - 0.05f}, Vector3{0, size.y / 2 + 0.1f, 0});
  // With the default size the box is 1.95 by 1.8 by 0.55 and spans heights 0.2 to 2 above the
  // marker's origin. As a trigger it reports contacts without pushing anything.
  volume.isTrigger = true;
  auto& body = marker.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  marker.AddComponent<MarkerVolume>();
  marker_ = Ref<GameObject>(marker);
  inside_.clear();
  ShowMoveButton(false);
  ShowButtons(true, true);
  Step();
  return Outcome::Done();
}

// Only what is switched on now is switched off and remembered, so Unhide does not enable parts
// that were off before. The unit itself stays at its old pose, which StandPoints relies on.
void FurniturePlacement::Hide(GameObject& unit) {
  hiddenRenderers_.clear();
  offColliders_.clear();
  hiddenTags_.clear();
  for (MeshRenderer* r : unit.GetComponentsInChildren<MeshRenderer>())
    if (r->enabled()) {
      r->SetEnabled(false);
      hiddenRenderers_.emplace_back(r);
    }
  for (Collider* c : unit.GetComponentsInChildren<Collider>())
    if (c->enabled()) {
      c->SetEnabled(false);
      offColliders_.emplace_back(c);
    }
  if (auto* item = unit.GetComponent<InteractableObjects>())
    for (const Ref<GameObject>& tag : item->priceTags)
      if (tag && tag->activeSelf()) {
        tag->SetActive(false);
        hiddenTags_.push_back(tag);
      }
  if (obstacle_) obstacle_->SetEnabled(false);
}

// Has to run before Finish, which clears obstacle_ and would leave the obstacle switched off.
void FurniturePlacement::Unhide() {
  for (const Ref<MeshRenderer>& r : hiddenRenderers_)
    if (r) r->SetEnabled(true);
  for (const Ref<Collider>& c : offColliders_)
    if (c) c->SetEnabled(true);
  for (const Ref<GameObject>& tag : hiddenTags_)
    if (tag) tag->SetActive(true);
  if (obstacle_) obstacle_->SetEnabled(true);
  hiddenRenderers_.clear();
  offColliders_.clear();
  hiddenTags_.clear();
}

void FurniturePlacement::ShowButtons(bool rotateAndRelease, bool cancel) {
  for (const Ref<GameObject>& b : {moveFurnitureRight, moveFurnitureLeft, _releaseButton})
    if (b) b->SetActive(rotateAndRelease);
  if (_cancelMoveButton) _cancelMoveButton->SetActive(cancel);
}

// Everything under the player's topmost object counts as the player, not just the player's own
// children.
bool FurniturePlacement::IsPlayers(const Collider& c) const {
  PlayerInteract* player = PlayerInteract::instance.get();
  if (!player) return false;
  const Transform& root = player->transform().root();
  return &c.transform().root() == &root || c.transform().IsChildOf(player->transform());
}

void FurniturePlacement::Entered(Collider& other) {
  if (!marker_ || &other.gameObject() == marker_.get()) return;
  bool isPiece = piece_ && other.transform().IsChildOf(piece_->transform());
  if (!placement::Blocks({other.gameObject().name(), isPiece, IsPlayers(other)})) return;
  for (const Ref<Collider>& c : inside_)
    if (c.get() == &other) return;
  inside_.emplace_back(other);
}

void FurniturePlacement::Left(Collider& other) {
  std::erase_if(inside_, [&](const Ref<Collider>& c) { return c.get() == &other; });
}

void FurniturePlacement::Prune() {
  // A pooled customer switched off or a box destroyed inside the marker sends no exit.
  std::erase_if(inside_, [](const Ref<Collider>& c) {
    return !c || !c->enabled() || !c->gameObject().activeInHierarchy();
  });
}

// Contacts outrank room problems: with both a box inside the marker and a closed way, the box is
// named. Empty means that neither was found.
std::string FurniturePlacement::refusal() const {
  std::vector<std::string> in = blockers();
  if (!in.empty()) return placement::BlockedReason(in.front());
  return room_;
}

std::vector<Vector3> FurniturePlacement::StandPoints(Vector3 at) const {
  std::vector<Vector3> points;
  auto* manager = piece_ ? piece_->GetComponent<ShelfManager>() : nullptr;
  if (!manager) return points;
  // Where each stand point of the piece will be once it stands at the marker's pose.
  Quaternion turn = Quaternion::Euler(0, yaw_, 0);
  // Local stand points are read from the hidden unit's old pose, then turned to the new yaw. A
  // point at local {0, 0, 1} with yaw 90 lands at base + {1, 0, 0}. The height is that of the old
  // pose, not of the floating marker.
  Vector3 base{at.x, oldPosition_.y, at.z};
  for (const Ref<Transform>& stand : manager->shelfPositions)
    if (stand)
      points.push_back(base + turn * piece_->transform().InverseTransformPoint(stand->position()));
  return points;
}

std::string FurniturePlacement::CheckRoom() {
  Vector3 at = marker_->transform().position();
  Quaternion turn = Quaternion::Euler(0, yaw_, 0);
  Vector3 middle = at + turn * Vector3{footprintCenter_.x, 0, footprintCenter_.z};
  std::vector<placement::FloorArea> areas = storeFloor;
  if (expansionFloor && StoreExpansion::Open()) areas.push_back(*expansionFloor);
  if (!areas.empty() &&
      !placement::OnFloor(middle, footprintSize_.x / 2, footprintSize_.z / 2, yaw_, areas))
    return placement::OffTheFloorReason();
  // Deliveries and offers would land in it there.
  placement::Footprint taken{middle, footprintSize_.x / 2, footprintSize_.z / 2, yaw_};
  for (const piece_room::Spot& spot : piece_room::SpawnSpots(RoomOf(*this)))
    if (placement::Overlap(taken, spot.area)) return placement::SpawnSpotReason(spot.name);
  // Two levels saved under one key would come back with the same products after a restart.
  if (auto shared =
          piece_room::SharedKeyAt(RoomOf(*this), *piece_, {at.x, oldPosition_.y, at.z}, yaw_))
    return placement::SharedKeyReason(shared->level, shared->otherPiece);
  if (!entrance) return {};
  // Every place in mustReach, then every stand point of every unit, this piece's at its new pose.
  std::vector<Vector3> targets;
  std::vector<std::string> names;
  for (const auto& [name, place] : mustReach)
    if (place) {
      targets.push_back(place->position());
      names.push_back(name);
    }
  if (shelves)
    for (const Ref<GameObject>& unit : shelves->shelfes) {
      if (!unit || !unit->activeInHierarchy()) continue;
      if (unit.get() == piece_.get()) continue;  // its stand points move with it, below
      if (auto* manager = unit->GetComponent<ShelfManager>())
        for (const Ref<Transform>& stand : manager->shelfPositions)
          if (stand) {
            targets.push_back(stand->position());
            names.push_back(unit->name());
          }
    }
  for (Vector3 p : StandPoints(at)) {
    targets.push_back(p);
    names.push_back("its own shelves");
  }
  NavBox box{
      {middle.x, oldPosition_.y + footprintCenter_.y, middle.z}, footprintSize_ * 0.5f, yaw_};
  std::vector<bool> open = NavMesh::Reachable(entrance->position(), targets, box);
  for (size_t i = 0; i < open.size(); ++i)
    if (!open[i]) return placement::ClosedWayReason(names[i]);
  return {};
}

std::vector<std::string> FurniturePlacement::blockers() const {
  std::vector<std::string> names;
  for (const Ref<Collider>& c : inside_) {
    if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
    // A shelf level is named by the rack or fridge it belongs to, as the player sees it.
    const GameObject* named = &c->gameObject();
    if (auto* item = named->GetComponent<InteractableObjects>();
        item && item->type == Type::Shelf && item->furnitureShelf)
      named = item->furnitureShelf.get();
    // A volume nobody sees (the bin's zone, the doorway's trigger) by the thing it belongs to
    // that can be seen; one that belongs to nothing seen is left unnamed.
    std::string name = placement::SeenName(*named, c->isTrigger);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

void FurniturePlacement::Step() {
  if (!piece_ || !marker_) return;
  // The explicit holder wins over the player; with neither, the marker stays where it is.
  Transform* from = holder                     ? holder.get()
                    : PlayerInteract::instance ? &PlayerInteract::instance->transform()
                                               : nullptr;
  // Desktop keys: R turns right, shift+R left, Enter puts down, Escape puts back.
  if (!releasing_) {
    bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyDown(KeyCode::R)) (void)(shift ? RotateLeft() : RotateRight());
    if (Input::GetKeyDown(KeyCode::Return)) (void)Release();
    // releasing_ is tested again because Release just above may have set it. Cancel clears piece_
    // and marker_, so nothing below may run after it.
    if (!releasing_ && Input::GetKeyDown(KeyCode::Escape)) {
      (void)Cancel();
      return;
    }
  }
  // Once released the marker stands still, so PutDown uses the pose that was checked.
  if (!releasing_ && from) {
    auto* item = piece_->GetComponent<InteractableObjects>();
    float ahead = item ? item->forPos : 2.f;
    marker_->transform().SetPositionAndRotation(
        placement::MarkerPosition(from->position(), from->forward(), ahead),
        Quaternion::Euler(0, yaw_, 0));
  }
  Prune();
  if (!releasing_) {
    Vector3 at = marker_->transform().position();
    roomAge_ += Time::deltaTime();
    // The distance is taken from the last checked pose, not from the last frame, so slow creeping
    // adds up: two steps of 0.03 make 0.06, which is over 0.05 and asks again.
    if (!roomKnown_ || yaw_ != roomYaw_ || Vector3::Distance(at, roomAt_) > kRecheckDistance ||
        roomAge_ >= kRecheckSeconds) {
      room_ = CheckRoom();
      roomKnown_ = true;
      roomAt_ = at;
      roomYaw_ = yaw_;
      roomAge_ = 0;
    }
  }
  bool free = inside_.empty() && room_.empty();
  for (MeshRenderer* r : marker_->GetComponentsInChildren<MeshRenderer>())
    r->material().color = free ? kFree : kBlocked;
  // The on-screen buttons for turning and releasing need a free spot; the R key still turns a
  // blocked marker.
  ShowButtons(free && !releasing_, !releasing_);
  ShowReason(free || releasing_ ? std::string() : refusal());
}

void FurniturePlacement::ShowReason(const std::string& reason) {
  if (placementReasonText && !reason.empty()) placementReasonText->text = reason;
  if (_placementReason) _placementReason->SetActive(!reason.empty());
}

// yaw_ is what counts: Step rebuilds the marker's rotation from it and, seeing it differ from
// roomYaw_, checks the room again.
Outcome FurniturePlacement::RotateRight() {
  if (!piece_ || releasing_) return Refused("no piece is being moved");
  yaw_ = placement::RotateRight(yaw_);
  if (marker_) marker_->transform().SetRotation(Quaternion::Euler(0, yaw_, 0));
  return Outcome::Done();
}

Outcome FurniturePlacement::RotateLeft() {
  if (!piece_ || releasing_) return Refused("no piece is being moved");
  yaw_ = placement::RotateLeft(yaw_);
  if (marker_) marker_->transform().SetRotation(Quaternion::Euler(0, yaw_, 0));
  return Outcome::Done();
}

Outcome FurniturePlacement::Release() {
  if (!piece_) return Refused("no piece is being moved");
  if (releasing_) return Refused("the piece is being put down already");
  Prune();
  if (std::vector<std::string> in = blockers(); !in.empty())
    return Refused(placement::BlockedReason(in.front()));
  // Asked again for the pose the marker has now, not the one last checked.
  if (marker_) room_ = CheckRoom();
  roomKnown_ = true;
  if (!room_.empty()) return Refused(room_);
  // Set before the delay begins, so that turning, cancelling and a second release are refused
  // until PutDown has finished.
  releasing_ = true;
  ShowButtons(false, false);
  StartCoroutine(PutDown());
  return Outcome::Done();
}

Task FurniturePlacement::PutDown() {
  co_await Wait(releaseDelay);
  if (!piece_ || !marker_) {
    Finish();
    co_return;
  }
  Ref<GameObject> unit = piece_;
  Vector3 at = marker_->transform().position();
  at.y = oldPosition_.y;
  float yaw = yaw_;
  // The move is saved as the piece is put down, at the pose it comes to rest in, so a quit or a
  // kill during the drop finds it there with its contents; the drop only settles that pose.
  unit->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  SaveMoved(*unit, oldPosition_, oldKeys_);
  // Let go at marker height above the floor it stood on; physics drops it the rest.
  unit->transform().SetPosition({at.x, at.y + placement::kMarkerHeight, at.z});
  Unhide();
  if (obstacle_) obstacle_->carveOnlyStationary = false;  // cut into the floor at once
  cs::PlaySound(&SoundManager::throwSound, "Sound manager is not found in placing furniture");
  settling_ = unit;
  StartCoroutine(Settle(unit, at, yaw, obstacle_));
  Finish();
  Placed.Invoke(*unit);
}

namespace {
constexpr float kGravity = 9.81f;  // m/s², as the physics world falls
}  // namespace

Task FurniturePlacement::Settle(Ref<GameObject> unit, Vector3 at, float yaw,
                                Ref<NavMeshObstacle> obstacle) {
  // It drops the last few centimetres straight down onto the floor it stood on, falling as a
  // body would but never sliding: its levels are saved under keys made from where it stands, so
  // a piece that drifted while it settled would save a level a metre off across a rounding edge.
  float fall = 0;
  for (double t = 0; t < settleTime && unit; t += Time::deltaTime()) {
    co_await NextFrame();
    if (!unit) break;
    fall += kGravity * Time::deltaTime();
    Vector3 p = unit->transform().position();
    float y = std::max(at.y, p.y - fall * Time::deltaTime());
    unit->transform().SetPosition({at.x, y, at.z});
  }
  settling_ = nullptr;
  if (!unit) co_return;
  // It stands exactly at the pose saved, however it bounced.
  unit->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  if (obstacle) obstacle->carveOnlyStationary = true;
}

void FurniturePlacement::SaveMoved(
    GameObject& unit, Vector3 oldPosition,
    const std::vector<std::pair<Ref<GameObject>, std::string>>& oldKeys) {
  auto* item = unit.GetComponent<InteractableObjects>();
  // The levels' contents under their new positions first: until the pose below is written the
  // old keys still hold them for the old pose.
  std::vector<std::string> kept;
  for (InteractableObjects* level : LevelsOf(unit)) {
    level->SaveProducts();
    kept.push_back(ShelfKeyBase(level->gameObject().name(), level->transform().position()));
  }
  if (item && item->isBuiltIn) {
    if (auto* self = unit.GetComponent<SelfPosition>()) self->SavePose();
  } else if (world) {
    SettingsStore::Flush();
    StoreShelves::CleanShelfName(&unit);
    world->ReplaceSavedFurniture(&unit, unit.name(), oldPosition);
    if (shelves) shelves->AddtoShelves(&unit);
  }
  for (const auto& [level, base] : oldKeys) {
    if (std::find(kept.begin(), kept.end(), base) != kept.end()) continue;
    // A level of another piece kept under the same key (from a save made before such poses were
    // refused) holds it alone now: it keeps it, saying what that level holds.
    if (InteractableObjects* other = shelves ? shelves->FirstLevelKeyedAs(base, &unit) : nullptr) {
      other->SaveProducts();
      continue;
    }
    ForgetShelfLevel(base);
  }
}

// Possible only until Release succeeds. It writes nothing to the saves, since a move is saved only
// at the end of Settle.
Outcome FurniturePlacement::Cancel() {
  if (!piece_) return Refused("no piece is being moved");
  if (releasing_) return Refused("the piece is being put down already");
  piece_->transform().SetPositionAndRotation(oldPosition_, oldRotation_);
  Unhide();
  Finish();
  return Outcome::Done();
}

// Ends a move whether it was put down or cancelled. carried is reset through piece_, so that comes
// before piece_ is cleared; settling_ is left alone because Settle resets it itself.
void FurniturePlacement::Finish() {
  if (piece_)
    if (auto* item = piece_->GetComponent<InteractableObjects>()) item->carried = false;
  if (marker_) Destroy(marker_.get());
  marker_ = nullptr;
  piece_ = nullptr;
  obstacle_ = nullptr;
  inside_.clear();
  oldKeys_.clear();
  releasing_ = false;
  ShowButtons(false, false);
  ShowReason({});
}

}  // namespace cs
