// Carrying boxes, throwing them, and the floor offers: the free box and furniture paid for by an
// advertisement, the computer store and starting a furniture move.
#include "catalog/ItemList.h"
#include "catalog/PriceBook.h"
#include "catalog/ProductName.h"
#include "core/NotBuilt.h"
#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "core/TutorialGuide.h"
#include "floor/DeliveryDock.h"
#include "floor/FloorAccess.h"
#include "floor/FreeOffers.h"
#include "floor/FurniturePlacement.h"
#include "floor/InteractableObjects.h"
#include "floor/Outlines.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "floor/TutorialFlow.h"
#include "floor/WorldSaves.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"
#include "services/MyAdsFunctions.h"
#include "services/RewardFlags.h"

namespace cs {

namespace {
using namespace floor_access;
// Applied twice, in opposite directions: Carry divides by it and Through multiplies. A box of
// scale 0.6 is held at 0.5 and returns to 0.6 on release.
constexpr float kCarryScale = 1.2f;
constexpr float kThrowDelay = 0.2f;

// An index past the last child does nothing, so callers may ask for a child that some objects
// lack: with three children, index 3 is ignored.
void HideChild(GameObject& go, int index) {
  if (go.transform().childCount() > index)
    go.transform().GetChild(index).gameObject().SetActive(false);
}

// The tutorial's thrown box goes a second after the throw, and the next objective with it.
Task DestroyTutorialBox(Ref<GameObject> box) {
  // The tutorial is looked up after the wait, not before, so the one that exists at that moment
  // gets the call.
  co_await Wait(1);
  if (box) Destroy(box.get());
  if (TutorialFlow::instance) TutorialFlow::instance->ShowAfterDestruction();
}
}  // namespace

void PlayerInteract::SetFurnitureWork(bool on) {
  if (StoreShelves::instance) StoreShelves::instance->SetFurnitureWork(on);
}

// Both pick-up paths end here, with the hands already known or expected to be empty.
// SaveCarriedBox works on pickedObject, so a save for the new box must come after this call.
void PlayerInteract::Carry(GameObject& box) {
  pickedObject = Ref<GameObject>(box);
  if (placeHolder) {
    box.transform().SetParent(placeHolder.get());
    box.transform().SetPositionAndRotation(placeHolder->position(), placeHolder->rotation());
  }
  if (box.transform().childCount() > 2) HideChild(box, 2);
  box.transform().SetLocalScale(box.transform().localScale() / kCarryScale);
  if (auto* body = box.GetComponent<Rigidbody>()) Destroy(body);
}

// The tests run from the aim to the hands to the furniture, and each returns before the box is
// touched. A free box leaves by the video branch, so the rest of the method deals with ordinary
// boxes only.
Outcome PlayerInteract::PickUpObject() {
  InteractableObjects* box = Item(newtarget);
  if (!newtarget || !box || box->type != Type::box) return Refused("no box is aimed at");
  if (pickedObject) return Refused("a box is carried already");
  // One thing in the hands at a time: a rack or fridge being moved fills them.
  if (FurniturePlacement::instance && FurniturePlacement::instance->carrying())
    return Refused("a rack or fridge is being moved");
  if (box->isAdBox) {
    // The box is the player's once the video is watched (PickupObjectAfterAd).
    RewardFlags* flags = RewardFlags::instance.get();
    if (!flags || !flags->Request(RewardFlags::Flag::PickUpObjectReward))
      return Refused("no advertisement can be shown");
    return Outcome::Done();
  }
  GameObject& target = *newtarget;
  if (outlineCollider) outlineCollider->gameObject().SetActive(false);
  RemovingObjects();
  picked = true;
  open = false;
  if (target.transform().childCount() > 2) HideChild(target, 2);
  Carry(target);
  SetFurnitureWork(false);
  if (box && !box->productPlacedBox.empty() && box->productPlacedBox.front()) {
    // Remembers the first product in the box, which RemoveThisProduct later uses. An empty box
    // leaves the earlier value in place.
    obj = box->productPlacedBox.front();
    // Runs until the stored mark becomes 1. A store without shelf units skips the whole block,
    // mark included, so the hint is kept for a later clothing box.
    if (stored::Get(stored::kClothingShown) == 0 &&
        PriceBook::IsClothing(CleanProductName(obj->name())) && StoreShelves::instance &&
        !StoreShelves::instance->shelfes.empty()) {
      // The first clothing box points the new player at the clothing shelf, once.
      if (InteractableObjects* level = StoreShelves::instance->FirstUnitLevel(4);
          level && level->highLight)
        level->highLight->SetActive(true);
      stored::Set(stored::kClothingShown, 1);
    }
  }
  // The box keeps its record in the hand: a run stopped while it is carried finds it where it
  // was last saved, with what it holds, filled or not. A box without one gets one.
  if (!Tutorial() && !box->savedRecord) SaveCarriedBox(true);
  // The tutorial shows the lid button and the path to the rack but no throw button, which keeps
  // the player to the next step. Outside it, throwing and the box buttons are available at once.
  if (Tutorial()) {
    MyAdsFunctions::ReportEvent("Tutorial_Box_Picked");
    if (target.transform().childCount() > 3) HideChild(target, 3);
    WithHud([](UIManager& ui) {
      ui.EnableBoxOpenButton();
      ui.HideButtonInterract();
      ui.ShowInformation();
      ui.InformationDetail("follow path go to rack");
    });
    if (TutorialGuide* guide = TutorialGuide::instance.get()) guide->ShowPath(guide->rackPath);
    WithHud([](UIManager& ui) { ui.DisableControl(); });
  } else {
    WithHud([](UIManager& ui) {
      ui.ShowButtonThrow();
      ui.EnableBoxesButtons();
    });
  }
  SetOutline(target, false);
  cs::PlaySound(&SoundManager::boxPickSound,
                "Sound manager not found in Picking object with exception");
  return Outcome::Done();
}

// Called once the video has been watched, with the free box still as newtarget. The box stops
// being an offer before it is carried and saved, so a later pick-up takes the ordinary path.
void PlayerInteract::PickupObjectAfterAd() {
  if (!newtarget) return;
  GameObject& target = *newtarget;
  HideChild(target, 2);
  if (FreeOffers* offers = FreeOffers::instance.get()) offers->BoxClaimed();
  if (auto* box = target.GetComponent<InteractableObjects>()) box->isAdBox = false;
  picked = true;
  open = false;
  Carry(target);
  // The free box is the player's now, and recorded as carried.
  if (!Tutorial()) SaveCarriedBox(true);
  cs::PlaySound(&SoundManager::boxPickSound,
                "Sound manager not found in Picking object with exception");
  if (Tutorial()) {
    HideChild(target, 3);
    WithHud([](UIManager& ui) {
      ui.EnableBoxOpenButton();
      ui.HideButtonInterract();
    });
  } else {
    WithHud([](UIManager& ui) {
      ui.ShowButtonThrow();
      ui.EnableBoxesButtons();
    });
  }
}

// The player's open flag is separate from the box's lid and is what the refusals test, so it has
// to change together with each OpenBox or CloseBox call on the box.
Outcome PlayerInteract::OpenBox() {
  if (!pickedObject) return Refused("no box is carried");
  if (open) return Refused("the box is open already");
  if (auto* box = Item(pickedObject)) box->OpenBox();
  open = true;
  if (Tutorial())
    WithHud([](UIManager& ui) {
      ui.ShowButtonInterract();
      ui.DisableBoxOpenButton();
    });
  return Outcome::Done();
}

Outcome PlayerInteract::CloseBox() {
  if (!pickedObject) return Refused("no box is carried");
  if (!open) return Refused("the box is closed already");
  if (auto* box = Item(pickedObject)) box->CloseBox();
  open = false;
  return Outcome::Done();
}

// Only starts the throw. The box stays in the hand, and pickedObject stays set, until Through runs
// 0.2 seconds later; a second press in that time is refused by the pending call's name, which must
// match the one given to Invoke.
Outcome PlayerInteract::ThrowPickedObject() {
  if (!pickedObject) return Refused("no box is carried");
  if (IsInvoking("Through")) return Refused("the box is being thrown");
  // Kinematic, so the new body does not fall while the box is still held. Through switches that
  // off when it lets go.
  if (!pickedObject->GetComponent<Rigidbody>())
    pickedObject->AddComponent<Rigidbody>().isKinematic = true;
  Invoke("Through", kThrowDelay, [this] { Through(); });
  if (auto* box = Item(pickedObject)) box->CloseBox();
  open = false;
  return Outcome::Done();
}

// Does the real release. The box leaves its parent first, then gets a moving body, its full size
// and the push; the record is saved while pickedObject still names the box.
void PlayerInteract::Through() {
  if (outlineCollider) outlineCollider->gameObject().SetActive(true);
  RemovingObjects();
  if (pickedObject) {
    GameObject& box = *pickedObject;
    box.transform().SetParent(nullptr);
    Rigidbody* body = box.GetComponent<Rigidbody>();
    if (!body) body = &box.AddComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    box.transform().SetLocalScale(box.transform().localScale() * kCarryScale);
    // The direction is in the box's own axes, so where the box faces decides where it flies. With
    // a throwForce of 200 the push is 80 up and 120 forward along those axes.
    Vector3 push = box.transform().TransformDirection(Vector3{0, 0.4f, 0.6f}) * throwForce;
    body->AddForce(push, ForceMode::Force);
    // Its record follows it out of the hand: the pose of the release, what it holds.
    if (!Tutorial()) SaveCarriedBox(true);
    if (Tutorial()) {
      MyAdsFunctions::ReportEvent("Tutorial_Box_Throw");
      StartCoroutine(DestroyTutorialBox(pickedObject));
    }
    SetFurnitureWork(true);
  }
  WithHud([](UIManager& ui) {
    ui.HideButtonThrow();
    ui.DisableBoxButtons();
  });
  // The hands are emptied last, since the save and the tutorial's coroutine above both take the
  // box from pickedObject. This also runs when nothing was held, which leaves the state and the
  // buttons as for empty hands.
  picked = false;
  pickedObject = nullptr;
  cs::PlaySound(&SoundManager::throwSound, "Sound manager is not found in Thowing Box");
}

// Does nothing, without an error, when the hands are empty, when the object is not a box or when
// there is no world store, so callers need not check first.
void PlayerInteract::SaveCarriedBox(bool atPose) {
  InteractableObjects* box = Item(pickedObject);
  if (box && box->type == Type::box && WorldSaves::instance)
    WorldSaves::instance->SaveBoxRecord(*box, atPose);
}

void PlayerInteract::OnApplicationQuit() {
  // A box in the hand survives the restart where it was held.
  if (pickedObject && !Tutorial()) SaveCarriedBox(true);
}

void PlayerInteract::RemoveThisProduct() {
  if (obj && WorldSaves::instance) WorldSaves::instance->RemoveSavedObject(obj.get());
}

// Done means the advertisement was requested; no furniture is handed over here. The clicked flag
// turns away further presses while one request is under way.
Outcome PlayerInteract::ShowAdFurniture() {
  RewardFlags* flags = RewardFlags::instance.get();
  if (!flags) return Refused("no advertisement can be shown");
  if (flags->rewardedAdButtonClicked)
    return Refused("an advertisement for this offer is on its way");
  flags->rewardedAdButtonClicked = true;
  if (!flags->Request(RewardFlags::Flag::PickFurnitureReward))
    return Refused("no advertisement can be shown");
  return Outcome::Done();
}

// Acts only if the aim is on an offer. The shown piece, AssociateFurniture, marks the place, and a
// new piece made from the offer's template takes over its position and rotation.
void PlayerInteract::FurnitureAfterAd() {
  if (InteractableObjects* offer = Item(newtarget); offer && offer->type == Type::Ads) {
    if (offer->InstantiatingFurniture && offer->AssociateFurniture) {
      // The player's own piece where the offer stood: a shelf of the store, kept by a restart.
      Transform& at = offer->AssociateFurniture->transform();
      const Template& piece = *offer->InstantiatingFurniture;
      GameObject* made = DeliveryDock::instance ? DeliveryDock::instance->GenerateFurniture(
                                                      piece, at.position(), at.rotation())
                                                : &Instantiate(piece, at.position(), at.rotation());
      if (auto* item = made->GetComponent<InteractableObjects>()) item->toRemove = true;
      if (WorldSaves::instance)
        WorldSaves::instance->SaveInstantiatedObject(made, piece.name, 0, made);
    }
    // Destroyed only now, because the new piece takes its pose from this object's transform.
    if (offer->AssociateFurniture) Destroy(offer->AssociateFurniture.get());
  }
  if (FreeOffers* offers = FreeOffers::instance.get()) offers->FurnitureClaimed();
}

// Here the aimed piece itself becomes the player's, with no copy made, and goes straight into a
// move. The offer flag is cleared before the move begins.
void PlayerInteract::PickFurnitureOnAd() {
  InteractableObjects* target = Item(newtarget);
  if (!target) return;
  HideChild(*newtarget, 4);
  if (FreeOffers::instance) FreeOffers::instance->FurnitureClaimed();
  target->isAdFurniture = false;
  // The outcome is dropped on purpose: this method returns nothing, so a refusal has nowhere to
  // go.
  if (FurniturePlacement::instance) (void)FurniturePlacement::instance->Begin(*newtarget);
}

// Without a panel it refuses before touching the controls, so the player is not left unable to
// move with nothing on screen. In the tutorial the arrow, path and message that led to the
// computer are cleared too.
Outcome PlayerInteract::OpenPurchasingPanel() {
  if (!storePanel) return Refused(NotBuiltYet("the computer store"));
  storePanel->SetActive(true);
  WithHud([](UIManager& ui) { ui.DisableControl(); });
  if (Tutorial()) {
    if (TutorialGuide* guide = TutorialGuide::instance.get()) {
      if (guide->PCArrow) guide->PCArrow->SetActive(false);
      guide->ShowPath(nullptr);
    }
    WithHud([](UIManager& ui) { ui.HideInformation(); });
  }
  WithHud([](UIManager& ui) { ui.DisableController(); });
  return Outcome::Done();
}

// Checks only that something interactive is aimed at and passes on the outcome of Begin, so a
// refusal from there reaches the caller unchanged.
Outcome PlayerInteract::InteractFurniture() {
  if (!newtarget || !Item(newtarget)) return Refused("no rack or fridge is aimed at");
  if (!FurniturePlacement::instance) return Refused("furniture cannot be moved here");
  return FurniturePlacement::instance->Begin(*newtarget);
}

// Turns a little each frame until the target is nearly faced, and stops early if the target goes
// away. The direction includes height, so a target above or below tilts the player as well.
Task PlayerInteract::PlayerRotate(Ref<GameObject> target) {
  while (target) {
    Vector3 d = target->transform().position() - transform().position();
    // A target at the player's own position gives no direction to normalise or look along, so the
    // identity rotation stands in.
    Quaternion want = d.magnitude() < 0.00001f ? Quaternion::identity()
                                               : Quaternion::LookRotation(d.normalized());
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), want, Time::deltaTime() * 5));
    // Each step covers a share of the remaining angle, so the turn slows down and would hardly
    // ever land exactly; under 5 degrees is near enough. At 60 frames a second the share is about
    // 1/12: a 90 degree turn has 82.5 left after one frame and ends after about 34.
    if (Quaternion::Angle(transform().rotation(), want) < 5) co_return;
    co_await NextFrame();
  }
}

}  // namespace cs
