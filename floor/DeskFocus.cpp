#include "floor/DeskFocus.h"

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "core/TutorialGuide.h"
#include "floor/FirstPersonLook.h"
#include "floor/FirstPersonMovement.h"
#include "floor/FloorAccess.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/TutorialFlow.h"
#include "floor/UI_Drag_New.h"
#include "hud/DoubleSpeed.h"
#include "hud/UIManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/Tween.h"
#include "services/MyAdsFunctions.h"

namespace cs {

namespace {
using namespace floor_access;

// The desk's tutorial marker.
constexpr int kDeskTutorialMarker = 5;

void SetLookDrag(const Ref<GameObject>& uidrag, bool on) {
  if (auto* drag = uidrag ? uidrag->GetComponent<UI_Drag_New>() : nullptr) drag->SetEnabled(on);
}

}  // namespace

Outcome DeskFocus::Take() {
  InteractableObjects* desk = Item(aim_.newtarget);
  if (!desk || desk->type != Type::desk) return Refused("the desk is not aimed at");
  if (!desk->OpenToPlayer()) return Refused("the cashier is working the desk");
  // The last leave is still handing the controls back: taking the desk now would leave the
  // joystick and the look with the player at the desk, and two camera moves pulling apart.
  if (unfocusing_) return Refused("still leaving the desk");
  if (aim_.deskOccupied) return Refused("the player is at the desk already");
  Focus();
  if (aim_.pickedObject) (void)aim_.ThrowPickedObject();
  return Outcome::Done();
}

void DeskFocus::Focus() {
  InteractableObjects* target = Item(aim_.newtarget);
  Transform* pose = target ? target->GetTransform() : nullptr;
  if (!target || !pose || !aim_.cam) return;
  aim_.deskOccupied = true;
  Transform& eye = aim_.cam->transform();
  if (!aim_.camHolder && eye.parent()) aim_.camHolder = Ref<Transform>(*eye.parent());
  eyeLocal_ = eye.localPosition();
  eye.SetParent(pose, true);
  SetLookDrag(aim_.uidrag, false);
  Tweens::KillAll(eye);
  Tweens::Move(eye, pose->position(), kFocusSeconds, Ease::InQuad);
  Tweens::RotateQuaternion(eye, pose->rotation(), kFocusSeconds, Ease::InQuad);
  WithHud([](UIManager& ui) {
    ui.DisableControl();
    ui.DisableController();
    ui.HideButtonInterract();
    ui.HidePetPriceButton();
  });
  if (target->highLight) target->highLight->SetActive(false);
  aim_.transform().SetRotation(Quaternion::identity());
  // The player steps behind the counter, under the camera point: left on the customers' side,
  // the body would stand on the queue's front place and keep the next customer from it.
  Vector3 behind = pose->position();
  behind.y = aim_.transform().position().y;
  aim_.transform().SetPosition(behind);
  if (auto* body = aim_.GetComponent<Rigidbody>()) {
    body->SetVelocity({});
    body->MovePosition(behind);
  }
  Physics::SyncTransforms();
  SetWalking(false);
  if (Tutorial()) {
    Transform& desk = target->transform();
    if (desk.childCount() > kDeskTutorialMarker)
      desk.GetChild(kDeskTutorialMarker).gameObject().SetActive(false);
    if (aim_.links.tutorial) aim_.links.tutorial->CheckoutTaken(aim_.customerEntered);
  }
  WithHud([](UIManager& ui) { ui.ShowButtonLeaveDesk(); });
}

Outcome DeskFocus::Leave() {
  if (!aim_.deskOccupied || unfocusing_) return Refused("the player is not at the desk");
  aim_.StartCoroutine(Unfocus());
  return Outcome::Done();
}

Task DeskFocus::Unfocus() {
  aim_.deskOccupied = false;
  unfocusing_ = true;
  if (aim_.cam && aim_.camHolder) {
    Transform& eye = aim_.cam->transform();
    eye.SetParent(aim_.camHolder.get(), true);
    Tweens::KillAll(eye);
    Tweens::Move(eye, aim_.camHolder->TransformPoint(eyeLocal_), kFocusSeconds, Ease::InQuad);
    // Level, facing the way the player now faces.
    Tweens::RotateQuaternion(eye, aim_.camHolder->rotation(), kFocusSeconds, Ease::InQuad);
    if (auto* look = eye.gameObject().GetComponent<FirstPersonLook>()) look->verticalRotation = 0;
  }
  WithHud([](UIManager& ui) { ui.HideButtonLeaveDesk(); });
  co_await Wait(kControlReturns);
  WithHud([](UIManager& ui) { ui.EnableController(); });
  SetLookDrag(aim_.uidrag, true);
  SetWalking(true);
  if (MyAdsFunctions::instance) MyAdsFunctions::instance->ShowInterstitialAd();
  if (!Tutorial()) {
    WithHud([](UIManager& ui) { ui.EnableControl(); });
    if (aim_.links.doubleSpeed) aim_.links.doubleSpeed->TimeEnabler();
  } else if (aim_.links.tutorial) {
    // The guided run's next step: back to serving, or on to the computer once served.
    aim_.links.tutorial->CheckoutLeft();
  }
  PlaySound(&SoundManager::addButtonClickSound, "Sound manager is not found in Clicking");
  unfocusing_ = false;
}

void DeskFocus::SetWalking(bool on) {
  if (auto* walk = aim_.GetComponent<FirstPersonMovement>()) walk->SetEnabled(on);
}

}  // namespace cs
