/*
 * Moves one delivery box through the player's hands: pick-up, lid, throw. The state sits on the
 * PlayerInteract passed in, where newtarget is the box aimed at, pickedObject the box held, and
 * picked and open describe the hands and the lid. PickUp takes an ordinary box at once, but for a
 * free one only requests the video, and PickUpAfterAd hands it over later; both finish through
 * Carry. A throw also has two halves: Throw shuts the lid and starts a short delay, then Release
 * frees the box. Saving reads pickedObject, so it has to happen before Release clears it.
 */
#include "floor/BoxCarrying.h"

#include "catalog/PriceBook.h"
#include "catalog/ProductName.h"
#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "core/TutorialGuide.h"
#include "floor/FloorAccess.h"
#include "floor/FreeOffers.h"
#include "floor/FurniturePlacement.h"
#include "floor/InteractableObjects.h"
#include "floor/Outlines.h"
#include "floor/PlayerInteract.h"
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
// Carry divides the box's scale by this and Release multiplies by it: a box of scale 1.2 is held
// at 1.0 and leaves the hand at 1.2 again. Changing one side alone would make the box shrink or
// grow with each trip.
constexpr float kCarryScale = 1.2f;
constexpr float kThrowDelay = 0.2f;

// The tutorial's thrown box goes a second after the throw, and the next objective with it.
Task DestroyTutorialBox(Ref<GameObject> box, Ref<TutorialFlow> tutorial) {
  // Both references are tested after the wait, because either object may have gone by then. They
  // are the coroutine's own copies, so Release can clear pickedObject right after starting it.
  co_await Wait(1);
  if (box) Destroy(box.get());
  if (tutorial) tutorial->ShowAfterDestruction();
}
}  // namespace

void BoxCarrying::SetFurnitureWork(bool on) {
  if (aim_.links.shelves) aim_.links.shelves->SetFurnitureWork(on);
}

// Expects empty hands, since it overwrites pickedObject without looking. With no place holder the
// box still counts as carried but stays where it stands. The rigid body goes so that physics does
// not move the box while it is held; Throw or Release adds one again.
void BoxCarrying::Carry(GameObject& box) {
  aim_.pickedObject = Ref<GameObject>(box);
  if (aim_.placeHolder) {
    box.transform().SetParent(aim_.placeHolder.get());
    box.transform().SetPositionAndRotation(aim_.placeHolder->position(),
                                           aim_.placeHolder->rotation());
  }
  if (box.transform().childCount() > 2) HideChild(box, 2);
  box.transform().SetLocalScale(box.transform().localScale() / kCarryScale);
  if (auto* body = box.GetComponent<Rigidbody>()) Destroy(body);
}

// The refusals come before the aim or the box is changed. For a free box, Done means only that the
// video was requested: the hands are still empty when it returns.
Outcome BoxCarrying::PickUp() {
  InteractableObjects* box = Item(aim_.newtarget);
  if (!aim_.newtarget || !box || box->type != Type::box) return Refused("no box is aimed at");
  if (aim_.pickedObject) return Refused("a box is carried already");
  // One thing in the hands at a time: a rack or fridge being moved fills them.
  if (aim_.links.placement && aim_.links.placement->carrying())
    return Refused("a rack or fridge is being moved");
  if (box->isAdBox) {
    // The box is the player's once the video is watched (PickUpAfterAd).
    RewardFlags* flags = aim_.links.rewards.get();
    if (!flags || !flags->Request(RewardFlags::Flag::PickUpObjectReward))
      return Refused("no advertisement can be shown");
    return Outcome::Done();
  }
  GameObject& target = *aim_.newtarget;
  if (aim_.outlineCollider) aim_.outlineCollider->gameObject().SetActive(false);
  aim_.RemovingObjects();
  aim_.picked = true;
  aim_.open = false;
  if (target.transform().childCount() > 2) HideChild(target, 2);
  Carry(target);
  SetFurnitureWork(false);
  if (box && !box->productPlacedBox.empty() && box->productPlacedBox.front()) {
    aim_.obj = box->productPlacedBox.front();
    // The hint waits for a clothing box and a store with at least one shelf unit. Without shelves
    // the mark stays 0, so a later clothing box can still give the hint.
    if (stored::Get(stored::kClothingShown) == 0 &&
        PriceBook::IsClothing(CleanProductName(aim_.obj->name())) && aim_.links.shelves &&
        !aim_.links.shelves->shelfes.empty()) {
      // The first clothing box points the new player at the clothing shelf, once.
      if (InteractableObjects* level = aim_.links.shelves->FirstUnitLevel(4);
          level && level->highLight)
        level->highLight->SetActive(true);
      stored::Set(stored::kClothingShown, 1);
    }
  }
  // The box keeps its record in the hand: a run stopped while it is carried finds it where it
  // was last saved, with what it holds, filled or not. A box without one gets one.
  if (!Tutorial() && !box->savedRecord) SaveCarriedBox(true);
  if (Tutorial()) {
    MyAdsFunctions::ReportEvent("Tutorial_Box_Picked");
    if (target.transform().childCount() > 3) HideChild(target, 3);
    WithHud([](UIManager& ui) {
      ui.EnableBoxOpenButton();
      ui.HideButtonInterract();
      ui.ShowInformation();
      ui.InformationDetail("follow path go to rack");
    });
    if (TutorialGuide* guide = aim_.links.guide.get()) guide->ShowPath(guide->rackPath);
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

// PickUp keeps no reference to the free box, so it must still be the aimed target when the video
// ends.
void BoxCarrying::PickUpAfterAd() {
  if (!aim_.newtarget) return;
  GameObject& target = *aim_.newtarget;
  HideChild(target, 2);
  if (FreeOffers* offers = aim_.links.offers.get()) offers->BoxClaimed();
  // With the flag cleared, the box is picked up like an ordinary one after a throw, with no second
  // video.
  if (auto* box = target.GetComponent<InteractableObjects>()) box->isAdBox = false;
  aim_.picked = true;
  aim_.open = false;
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

Outcome BoxCarrying::OpenLid() {
  if (!aim_.pickedObject) return Refused("no box is carried");
  if (aim_.open) return Refused("the box is open already");
  if (auto* box = Item(aim_.pickedObject)) box->OpenBox();
  // This flag is the hands' own view of the lid and decides which lid calls are refused. Picking
  // up and throwing both reset it to false, so each box starts out closed in the hand.
  aim_.open = true;
  if (Tutorial())
    WithHud([](UIManager& ui) {
      ui.ShowButtonInterract();
      ui.DisableBoxOpenButton();
    });
  return Outcome::Done();
}

Outcome BoxCarrying::CloseLid() {
  if (!aim_.pickedObject) return Refused("no box is carried");
  if (!aim_.open) return Refused("the box is closed already");
  if (auto* box = Item(aim_.pickedObject)) box->CloseBox();
  aim_.open = false;
  return Outcome::Done();
}

Outcome BoxCarrying::Throw() {
  if (!aim_.pickedObject) return Refused("no box is carried");
  // pickedObject stays set during the delay, so only the pending call tells a second press apart
  // from the first. The callback holds this object's address, so the object must outlive the
  // delay.
  if (aim_.IsInvoking("Through")) return Refused("the box is being thrown");
  if (!aim_.pickedObject->GetComponent<Rigidbody>())
    aim_.pickedObject->AddComponent<Rigidbody>().isKinematic = true;
  aim_.Invoke("Through", kThrowDelay, [this] { Release(); });
  if (auto* box = Item(aim_.pickedObject)) box->CloseBox();
  aim_.open = false;
  return Outcome::Done();
}

void BoxCarrying::Release() {
  if (aim_.outlineCollider) aim_.outlineCollider->gameObject().SetActive(true);
  aim_.RemovingObjects();
  if (aim_.pickedObject) {
    GameObject& box = *aim_.pickedObject;
    box.transform().SetParent(nullptr);
    Rigidbody* body = box.GetComponent<Rigidbody>();
    if (!body) body = &box.AddComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    box.transform().SetLocalScale(box.transform().localScale() * kCarryScale);
    // The push follows the box's own axes, not the world's: with a throwForce of 100 it is 40
    // along the box's up axis and 60 along its forward axis.
    Vector3 push = box.transform().TransformDirection(Vector3{0, 0.4f, 0.6f}) * aim_.throwForce;
    body->AddForce(push, ForceMode::Force);
    // Its record follows it out of the hand: the pose of the release, what it holds.
    if (!Tutorial()) SaveCarriedBox(true);
    if (Tutorial()) {
      MyAdsFunctions::ReportEvent("Tutorial_Box_Throw");
      aim_.StartCoroutine(DestroyTutorialBox(aim_.pickedObject, aim_.links.tutorial));
    }
    SetFurnitureWork(true);
  }
  WithHud([](UIManager& ui) {
    ui.HideButtonThrow();
    ui.DisableBoxButtons();
  });
  aim_.picked = false;
  aim_.pickedObject = nullptr;
  cs::PlaySound(&SoundManager::throwSound, "Sound manager is not found in Thowing Box");
}

void BoxCarrying::SaveCarriedBox(bool atPose) {
  InteractableObjects* box = Item(aim_.pickedObject);
  if (box && box->type == Type::box && aim_.links.world)
    aim_.links.world->SaveBoxRecord(*box, atPose);
}

void BoxCarrying::KeepOnQuit() {
  // A box in the hand survives the restart where it was held.
  if (aim_.pickedObject && !Tutorial()) SaveCarriedBox(true);
}

}  // namespace cs
