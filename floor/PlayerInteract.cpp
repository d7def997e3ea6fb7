/*
 * Turns what the camera looks at into a target and the interact button into an action on it. Each
 * frame Update casts the ray and hands the hit to Aim, which sets newtarget and lets the buttons
 * follow; IntercatWithObject later acts on that newtarget by its type. Carrying, stocking, the
 * desk and advertised furniture are forwarded to helpers built on this controller, so its public
 * fields are their shared state. The trigger callbacks keep a separate list of outlined objects
 * nearby.
 */
#include "floor/PlayerInteract.h"

#include "core/NotBuilt.h"
#include "core/TutorialGuide.h"
#include "floor/FloorAccess.h"
#include "floor/FurniturePlacement.h"
#include "floor/InteractableObjects.h"
#include "floor/Outlines.h"
#include "floor/TutorialFlow.h"
#include "floor/WorldSaves.h"
#include "hud/UIManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {
using namespace floor_access;

// The kinds the nearby-outline trigger outlines.
bool OutlinedKind(Type t) {
  return t == Type::Furniture || t == Type::desk || t == Type::box || t == Type::board ||
         t == Type::PC;
}

}  // namespace

void PlayerInteract::Awake() {
  // The first controller to wake keeps the place; a later one does not replace it while it lives.
  if (!instance) instance = Ref<PlayerInteract>(this);
}

void PlayerInteract::Update() {
  // Runs before the early returns, so state follows pickedObject even while aiming is suspended.
  UpdateState();
  // Nothing in the store is offered or pressed before the opening picture is closed.
  if (TutorialFlow::HoldsWorldInput()) {
    // Aiming at nothing, rather than just returning, takes down a target and buttons left from an
    // earlier frame.
    Aim(nullptr);
    return;
  }
  // At the desk the camera looks at the desk, not at what the player would aim at.
  if (deskOccupied || desk_.leaving()) return;
  // The ray goes first so that E acts on what is aimed at in this frame, not the last. The key
  // counts only while the button is active.
  ShootRayCast();
  // On a desktop, E presses the interact button while it is offered.
  if (Input::GetKeyDown(KeyCode::E) &&
      ActiveObject(UIManager::instance ? UIManager::instance->_interractButton : Ref<GameObject>()))
    (void)IntercatWithObject();
}

void PlayerInteract::ShootRayCast() {
  Aim(CastAimRay());
}

// A null hit undoes the highlight and hides the buttons; a hit becomes newtarget. The undoing runs
// on every frame without a hit, so what it calls must bear being repeated.
void PlayerInteract::Aim(GameObject* hitObject) {
  if (!hitObject) {
    if (InteractableObjects* t = Item(newtarget)) {
      t->UnInteract();
      newtarget = nullptr;
      WithHud([](UIManager& ui) { ui.HidePetPriceButton(); });
      ShowFurnitureButton(false);
    }
    // oldtarget is released but not cleared here, unlike newtarget.
    if (oldtarget) {
      if (InteractableObjects* t = Item(oldtarget)) t->UnInteract();
      ShowFurnitureButton(false);
    }
    if (InteractableObjects* t = Item(tutsTarget); t && Tutorial()) t->UnInteract();
    WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
    return;
  }
  newtarget = Ref<GameObject>(hitObject);
  // Offers comes before the tutorial check, so it also runs during the tutorial, while TrackTarget
  // is left out.
  if (InteractableObjects* target = Item(newtarget)) buttons_.Offers(*target, target->type);
  if (Tutorial()) return;
  buttons_.TrackTarget();
}

// Acts on the newtarget left by the last Aim and casts no ray of its own. Refused presses count in
// clickCounter too.
Outcome PlayerInteract::IntercatWithObject() {
  ++clickCounter;
  InteractableObjects* target = Item(newtarget);
  if (!target) return Refused("nothing is aimed at");
  // Decides between two actions on a box: with one already in hand, pressing on another throws the
  // carried one instead of picking up a second. A shelf needs a carried box.
  bool carrying = static_cast<bool>(pickedObject);
  switch (target->type) {
    case Type::box:
      return carrying ? ThrowPickedObject() : PickUpObject();
    case Type::Shelf:
      if (!carrying) return Refused("no box is carried");
      return PlaceProducts();
    case Type::desk:
      return InteractDesk();
    case Type::board:
      target->BoardInteract();
      return Outcome::Done();
    case Type::door:
      target->Open();
      return Outcome::Done();
    case Type::PC:
      return OpenPurchasingPanel();
    case Type::Ads:
      return ShowAdFurniture();
    default:
      return Refused("nothing to do with that");
  }
}

// An entry may have become null since it was outlined, so each is tested before the list is
// emptied.
void PlayerInteract::RemovingObjects() {
  if (highlightedObjects.empty()) return;
  for (auto& o : highlightedObjects)
    if (o) SetOutline(*o, false);
  highlightedObjects.clear();
}

// Falls back to the main camera when cam is unset. Null covers no camera and no hit within
// rayDistance on targetLayer alike.
GameObject* PlayerInteract::CastAimRay() {
  Camera* camera = cam ? cam.get() : Camera::main();
  if (!camera) return nullptr;
  Ray ray{camera->transform().position(), camera->transform().forward()};
  RaycastHit hit;
  if (!Physics::Raycast(ray, rayDistance, hit, targetLayer)) return nullptr;
  return hit.collider ? &hit.collider->gameObject() : nullptr;
}

// While a box is carried nothing new is outlined, and an object without an outline never enters
// the list.
void PlayerInteract::OnTriggerEnter(Collider& other) {
  GameObject& go = other.gameObject();
  auto* item = go.GetComponent<InteractableObjects>();
  if (!item || !OutlinedKind(item->type) || pickedObject || !HasOutline(go)) return;
  SetOutline(go, true);
  highlightedObjects.emplace_back(go);
}

// Unlike entering, this does not test pickedObject, so an outline lit before a box was picked up
// still goes out.
void PlayerInteract::OnTriggerExit(Collider& other) {
  GameObject& go = other.gameObject();
  auto* item = go.GetComponent<InteractableObjects>();
  if (!item || !OutlinedKind(item->type)) return;
  SetOutline(go, false);
  RemovingObjects();
}

// Carrying boxes (BoxCarrying).
Outcome PlayerInteract::PickUpObject() {
  return carrying_.PickUp();
}

void PlayerInteract::PickupObjectAfterAd() {
  carrying_.PickUpAfterAd();
}

Outcome PlayerInteract::OpenBox() {
  return carrying_.OpenLid();
}

Outcome PlayerInteract::CloseBox() {
  return carrying_.CloseLid();
}

Outcome PlayerInteract::ThrowPickedObject() {
  return carrying_.Throw();
}

void PlayerInteract::Through() {
  carrying_.Release();
}

void PlayerInteract::SaveCarriedBox(bool atPose) {
  carrying_.SaveCarriedBox(atPose);
}

// PauseMenu::MainMenu sends the quit message as well, so this must not assume that the program is
// ending.
void PlayerInteract::OnApplicationQuit() {
  carrying_.KeepOnQuit();
}

// Shelf stocking (ShelfStocking).
Outcome PlayerInteract::PlaceProducts() {
  return stocking_.Place();
}

Outcome PlayerInteract::TakeBackPlacedProducts() {
  return stocking_.TakeBack();
}

// The desk (DeskFocus).
Outcome PlayerInteract::InteractDesk() {
  return desk_.Take();
}

void PlayerInteract::FocusCam() {
  desk_.Focus();
}

Outcome PlayerInteract::UnFocusCam() {
  return desk_.Leave();
}

Task PlayerInteract::Unfocus() {
  return desk_.Unfocus();
}

// Furniture offered for an advertisement (AdFurnitureOffer).
Outcome PlayerInteract::ShowAdFurniture() {
  return adFurniture_.AskForVideo();
}

void PlayerInteract::FurnitureAfterAd() {
  adFurniture_.GrantAimedOffer();
}

void PlayerInteract::PickFurnitureOnAd() {
  adFurniture_.MoveAimedOffer();
}

// Works on obj, not on newtarget, and does nothing unless both obj and the world link are set.
void PlayerInteract::RemoveThisProduct() {
  if (obj && links.world) links.world->RemoveSavedObject(obj.get());
}

// The missing panel is refused before anything is touched, so a refusal leaves the controls and
// the tutorial as they were.
Outcome PlayerInteract::OpenPurchasingPanel() {
  if (!storePanel) return Refused(NotBuiltYet("the computer store"));
  storePanel->SetActive(true);
  WithHud([](UIManager& ui) { ui.DisableControl(); });
  if (Tutorial()) {
    if (TutorialGuide* guide = links.guide.get()) {
      if (guide->PCArrow) guide->PCArrow->SetActive(false);
      guide->ShowPath(nullptr);
    }
    WithHud([](UIManager& ui) { ui.HideInformation(); });
  }
  WithHud([](UIManager& ui) { ui.DisableController(); });
  return Outcome::Done();
}

Outcome PlayerInteract::InteractFurniture() {
  if (!newtarget || !Item(newtarget)) return Refused("no rack or fridge is aimed at");
  if (!links.placement) return Refused("furniture cannot be moved here");
  return links.placement->Begin(*newtarget);
}

// Turns by a share of the remaining angle each frame: at 60 frames a second about a twelfth, so 90
// degrees becomes 82.5. It stops once under 5 degrees are left, without snapping to the exact
// direction, and also ends if the target goes away.
Task PlayerInteract::PlayerRotate(Ref<GameObject> target) {
  while (target) {
    Vector3 d = target->transform().position() - transform().position();
    // A target at the player's own position gives no direction to look in, hence the identity.
    Quaternion want = d.magnitude() < 0.00001f ? Quaternion::identity()
                                               : Quaternion::LookRotation(d.normalized());
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), want, Time::deltaTime() * 5));
    if (Quaternion::Angle(transform().rotation(), want) < 5) co_return;
    co_await NextFrame();
  }
}

}  // namespace cs
