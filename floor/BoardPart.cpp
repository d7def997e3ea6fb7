#include "floor/BoardPart.h"

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "core/TutorialGuide.h"
#include "floor/DoorBehaviour.h"
#include "floor/InteractableObjects.h"
#include "floor/StoreShelves.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "services/MyAdsFunctions.h"

namespace cs {

namespace {

constexpr int kTutorialPointer = 4;
constexpr int kClosedPointer = 5;

void ShowChild(Transform& t, int index, bool on) {
  if (t.childCount() > index) t.GetChild(index).gameObject().SetActive(on);
}

void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Opening and closing ring the same bell.
void ShopOpenSound() {
  PlaySound(&SoundManager::shopOpenSound);
}

// The tutorial's first customer is served at the checkout desk, which opens with the store.
void OpenTheDesk() {
  for (GameObject* go : Runtime::Current().objects())
    if (auto* item = go->GetComponent<InteractableObjects>(); item && item->type == Type::desk)
      item->EnableColliders();
}

}  // namespace

InteractableObjects& BoardPart::self() {
  return static_cast<InteractableObjects&>(*this);
}

void BoardPart::SetDoor(bool open) {
  if (!animatorDoor) return;
  animatorDoor->Play(open ? "MainDoorOpen" : "MainDoorClose");
  if (auto* door = animatorDoor->GetComponent<DoorBehaviour>()) door->open = open;
}

void BoardPart::OpenStore(RunState& run, const StoreShelves* shelves) {
  run.storeState = StoreState::open;
  SetDoor(true);
  ShopOpenSound();
  SetActive(closeBoard, false);
  SetActive(openBoard, true);
  Transform& board = self().transform();
  ShowChild(board, kClosedPointer, false);
  UIManager* ui = UIManager::instance.get();
  if (!run.isTutorial) {
    // Opened with nothing on the shelves: customers would find nothing, so the bar says how to
    // get stock.
    if (ui && !ui->notEmpty && shelves && !shelves->AnyLevelStocked())
      ui->Information();
    else if (ui)
      ui->HideInformation();
    return;
  }
  ShowChild(board, kTutorialPointer, false);
  MyAdsFunctions::ReportEvent("Tutorial_Shop_Open");
  if (ui) {
    ui->ShowInformation();
    ui->InformationDetail("go to counter");
  }
  // The tutorial opens the store once; the sign stays as it is until the tutorial ends.
  if (auto* sign = self().GetComponent<Collider>()) sign->SetEnabled(false);
  OpenTheDesk();
  TutorialGuide::MarkTutorialDone();
}

void BoardPart::CloseStore(RunState& run) {
  SetDoor(false);
  run.storeState = StoreState::closed;
  SetActive(openBoard, false);
  SetActive(closeBoard, true);
  ShopOpenSound();
  if (run.isTutorial) return;
  if (UIManager* ui = UIManager::instance.get()) {
    ui->ShowInformation();
    ui->InformationDetail("open the store to deal with customers");
  }
  ShowChild(self().transform(), kClosedPointer, true);
}

}  // namespace cs
