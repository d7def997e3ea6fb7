/*
 * Sets a world object up for its kind and switches the player's offer on it. OnEnable fixes the
 * save path first, then Start schedules the delayed loading and prices and finds the player for
 * pieces that can be moved. Afterwards the aim controller drives it through Interact and
 * UnInteract, which switch the highlight and the shared HUD buttons.
 */
#include "floor/InteractableObjects.h"

#include "catalog/PriceBook.h"
#include "core/TutorialGuide.h"
#include "floor/FloorAccess.h"
#include "floor/FreeOffers.h"
#include "floor/Outlines.h"
#include "floor/PlayerInteract.h"
#include "floor/TutorialFlow.h"
#include "hud/UIManager.h"
#include "platform/storage/DataDir.h"

namespace cs {

namespace {
using namespace floor_access;
bool Carrying() {
  return PlayerInteract::instance && PlayerInteract::instance->pickedObject;
}
}  // namespace

void InteractableObjects::OnEnable() {
  SetOutline(gameObject(), false);
  filePath = (DataDir::Path() / "shelfSaveData.json").string();
}

void InteractableObjects::Start() {
  // Contents load after 1.5 s and a shelf's prices refresh at 3 s, so the refresh works on a level
  // that is already filled.
  if (type == Type::box || type == Type::Shelf)
    Invoke("LoadAndGenerateProduct", 1.5f, [this] { LoadAndGenerateProduct(); });
  if (type == Type::board) Invoke("CloseTheStore", 1.f, [this] { CloseTheStore(); });
  if (cardOnCashier) cardOnCashier->SetActive(false);
  if (type == Type::box) {
    open = false;
    // In the tutorial the first free offer becomes the box's product now, ahead of the load
    // scheduled above.
    if (Tutorial() && FreeOffers::instance &&
        !FreeOffers::instance->randomlyInstantiatingProducts.empty())
      _mainProduct = FreeOffers::instance->randomlyInstantiatingProducts.front();
    return;
  }
  if (type == Type::Shelf) {
    Invoke("UpdateProductPrice", 3.f, [this] { UpdateProductPrice(); });
    if (PriceBook::instance) {
      PriceBook::instance->UpdatePrice += Bind(this, &InteractableObjects::UpdateProductPrice);
      // Remembered so that OnDisable removes the handler only if it was really added.
      subscribed_ = true;
    }
  }
  if (type == Type::Furniture || type == Type::Shelf) {
    if (GameObject* p = GameObject::FindWithTag("Player")) {
      player = Ref<Transform>(p->transform());
      if (auto* aim = p->GetComponent<PlayerInteract>()) holder = aim->placeHolder;
    }
    CollectColliders();
    if (adsCollider) adsCollider->SetActive(true);
  }
}

// Fires once at least 8 products are taken and 3 customers counted; checkingAvailability zeroes
// the counter, so the next frame does not fire again.
void InteractableObjects::Update() {
  TutorialGuide* guide = TutorialGuide::instance.get();
  if (guide && RunState::Tutorial() && guide->productTaken > 7 && counter > 2)
    checkingAvailability();
}

void InteractableObjects::OnDisable() {
  if (type == Type::Shelf && subscribed_ && PriceBook::instance) {
    PriceBook::instance->UpdatePrice -= Bind(this, &InteractableObjects::UpdateProductPrice);
    subscribed_ = false;
  }
}

void InteractableObjects::checkingAvailability() {
  counter = 0;
  if (TutorialFlow::instance) TutorialFlow::instance->LeaveCounterReady();
}

void InteractableObjects::Interact() {
  bool inside = PlayerInteract::instance && PlayerInteract::instance->enter;
  // A shelf aimed at from outside the store gets neither highlight nor button.
  if (type == Type::Shelf && !inside) return;
  if (highLight) highLight->SetActive(true);
  if (UIManager::instance) UIManager::instance->ShowButtonInterract();
}

void InteractableObjects::UnInteract() {
  if (highLight) highLight->SetActive(false);
  if (!UIManager::instance) return;
  UIManager::instance->HidePetPriceButton();
  // Leaving a target with a box in hand brings the throw button back, except in the tutorial.
  if (Carrying() && !Tutorial()) UIManager::instance->ShowButtonThrow();
}

// The turn is relative to the current pose, so one Close undoes exactly one Open.
void InteractableObjects::Open() {
  transform().Rotate({0, -120, 0});
}

void InteractableObjects::Close() {
  transform().Rotate({0, 120, 0});
}

// State::empty means there is still room: 5 products on 6 slots give empty, 6 give full. A level
// without slots counts as full.
State InteractableObjects::GetInteractableState() {
  state = productPlacedShelf.size() >= productsPlaceHolderShelf.size() ? State::full : State::empty;
  return state;
}

void InteractableObjects::OpenBox() {
  if (anim) anim->Play("Open");
  open = true;
}

void InteractableObjects::CloseBox() {
  if (anim) anim->Play("Close");
  open = false;
}

}  // namespace cs
