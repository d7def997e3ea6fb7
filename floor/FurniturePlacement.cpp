#include "floor/FurniturePlacement.h"

#include <algorithm>

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "floor/InteractableObjects.h"
#include "floor/PlacementRules.h"
#include "floor/PlayerInteract.h"
#include "floor/SelfPosition.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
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

const Color kFree{0.2f, 0.9f, 0.3f, placement::MarkerAlpha(1.f)};
const Color kBlocked{0.95f, 0.2f, 0.15f, placement::MarkerAlpha(1.f)};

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

Outcome FurniturePlacement::Begin(GameObject& aimed) {
  if (piece_) return Refused("a piece is being moved already");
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
  oldKeys_.clear();
  for (InteractableObjects* level : LevelsOf(*unit))
    oldKeys_.emplace_back(Ref<GameObject>(level->gameObject()),
                          ShelfKeyBase(level->gameObject().name(), level->transform().position()));
  yaw_ = 0;  // the marker starts square to the store whatever the piece's angle
  Vector3 size{2, 2, 0.6f};
  obstacle_ = Ref<NavMeshObstacle>(unit->GetComponent<NavMeshObstacle>());
  if (obstacle_) size = obstacle_->size;
  Hide(*unit);

  auto& marker = GameObject::Create("placementMarker");
  marker.transform().SetPosition(oldPosition_);
  auto& look = GameObject::Create("footprint", &marker.transform());
  look.transform().SetLocalPosition({0, size.y / 2, 0});
  AttachMesh(look, Mesh::Box(size), Material::Create(kFree, "placementMarker"));
  // The volume stands clear of the floor it rests on.
  auto& volume = marker.AddComponent<BoxCollider>(
      Vector3{size.x - 0.05f, size.y - 0.2f, size.z - 0.05f}, Vector3{0, size.y / 2 + 0.1f, 0});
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
  for (const Ref<GameObject>& b : {_rotateRightButton, _rotateLeftButton, _releaseButton})
    if (b) b->SetActive(rotateAndRelease);
  if (_cancelMoveButton) _cancelMoveButton->SetActive(cancel);
}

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

std::vector<std::string> FurniturePlacement::blockers() const {
  std::vector<std::string> names;
  for (const Ref<Collider>& c : inside_)
    if (c && c->enabled() && c->gameObject().activeInHierarchy())
      names.push_back(c->gameObject().name());
  return names;
}

void FurniturePlacement::Step() {
  if (!piece_ || !marker_) return;
  Transform* from = holder                     ? holder.get()
                    : PlayerInteract::instance ? &PlayerInteract::instance->transform()
                                               : nullptr;
  // Desktop keys: R turns right, shift+R left, Enter puts down, Escape puts back.
  if (!releasing_) {
    bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyDown(KeyCode::R)) (void)(shift ? RotateLeft() : RotateRight());
    if (Input::GetKeyDown(KeyCode::Return)) (void)Release();
    if (!releasing_ && Input::GetKeyDown(KeyCode::Escape)) {
      (void)Cancel();
      return;
    }
  }
  if (!releasing_ && from) {
    auto* item = piece_->GetComponent<InteractableObjects>();
    float ahead = item ? item->forPos : 2.f;
    marker_->transform().SetPositionAndRotation(
        placement::MarkerPosition(from->position(), from->forward(), ahead),
        Quaternion::Euler(0, yaw_, 0));
  }
  Prune();
  bool free = inside_.empty();
  if (auto* r = marker_->GetComponentInChildren<MeshRenderer>())
    r->material().color = free ? kFree : kBlocked;
  ShowButtons(free && !releasing_, !releasing_);
}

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
  Vector3 at = marker_->transform().position();
  // The piece stands on the floor it stood on before.
  piece_->transform().SetPositionAndRotation({at.x, oldPosition_.y, at.z},
                                             Quaternion::Euler(0, yaw_, 0));
  Unhide();
  SaveMoved();
  cs::PlaySound(&SoundManager::throwSound, "Sound manager is not found in placing furniture");
  Finish();
}

void FurniturePlacement::SaveMoved() {
  GameObject& unit = *piece_;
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
  } else if (WorldSaves::instance) {
    SettingsStore::Flush();
    StoreShelves::CleanShelfName(&unit);
    WorldSaves::instance->ReplaceSavedFurniture(&unit, unit.name(), oldPosition_);
    if (StoreShelves::instance) StoreShelves::instance->AddtoShelves(&unit);
  }
  for (const auto& [level, base] : oldKeys_)
    if (std::find(kept.begin(), kept.end(), base) == kept.end()) {
      SettingsStore::DeleteKey(base + "product");
      SettingsStore::DeleteKey(base + "Count");
    }
}

Outcome FurniturePlacement::Cancel() {
  if (!piece_) return Refused("no piece is being moved");
  if (releasing_) return Refused("the piece is being put down already");
  piece_->transform().SetPositionAndRotation(oldPosition_, oldRotation_);
  Unhide();
  Finish();
  return Outcome::Done();
}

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
}

}  // namespace cs
