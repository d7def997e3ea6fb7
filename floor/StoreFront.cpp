// The sign board by the entrance: it opens and closes the store.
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

DoorBehaviour* MainDoor(const InteractableObjects& board) {
  return board.animatorDoor ? board.animatorDoor->GetComponent<DoorBehaviour>() : nullptr;
}

// The tutorial's first customer is served at the checkout desk, which opens with the store.
void OpenTheDesk() {
  for (GameObject* go : Runtime::Current().objects())
    if (auto* item = go->GetComponent<InteractableObjects>(); item && item->type == Type::desk)
      for (Collider* c : go->GetComponentsInChildren<Collider>(true)) c->SetEnabled(true);
}

}  // namespace

void InteractableObjects::BoardInteract() {
  RunState* run = RunState::instance.get();
  if (!run) return;
  if (run->storeState == StoreState::closed)
    OpenTheStore();
  else
    CloseTheStore();
}

void InteractableObjects::OpenTheStore() {
  RunState* run = RunState::instance.get();
  if (!run) return;
  // Customers are admitted only while the store is open.
  run->storeState = StoreState::open;
  if (animatorDoor) animatorDoor->Play("MainDoorOpen");
  if (DoorBehaviour* door = MainDoor(*this)) door->open = true;
  ShopOpenSound();
  SetActive(closeBoard, false);
  SetActive(openBoard, true);
  ShowChild(transform(), kClosedPointer, false);
  UIManager* ui = UIManager::instance.get();
  if (!run->isTutorial) {
    // Opened with nothing on the shelves: customers would find nothing, so the bar says how to
    // get stock.
    StoreShelves* shelves = StoreShelves::instance.get();
    if (ui && !ui->notEmpty && shelves && !shelves->AnyLevelStocked())
      ui->Information();
    else if (ui)
      ui->HideInformation();
    return;
  }
  ShowChild(transform(), kTutorialPointer, false);
  MyAdsFunctions::ReportEvent("Tutorial_Shop_Open");
  if (ui) {
    ui->ShowInformation();
    ui->InformationDetail("go to counter");
  }
  // The tutorial opens the store once; the sign stays as it is until the tutorial ends.
  if (auto* sign = GetComponent<Collider>()) sign->SetEnabled(false);
  OpenTheDesk();
  TutorialGuide::MarkTutorialDone();
}

void InteractableObjects::CloseTheStore() {
  RunState* run = RunState::instance.get();
  if (!run) return;
  if (animatorDoor) animatorDoor->Play("MainDoorClose");
  run->storeState = StoreState::closed;
  SetActive(openBoard, false);
  SetActive(closeBoard, true);
  if (DoorBehaviour* door = MainDoor(*this)) door->open = false;
  ShopOpenSound();
  if (run->isTutorial) return;
  if (UIManager* ui = UIManager::instance.get()) {
    ui->ShowInformation();
    ui->InformationDetail("open the store to deal with customers");
  }
  ShowChild(transform(), kClosedPointer, true);
}

}  // namespace cs
