/*
 * Routes calls on a world object to the part matching its kind, handing those parts the linked
 * registry, price book, dock and run state. Enabling clears the outline and sets the save path;
 * starting schedules restore, pricing and closing by kind. Aim callbacks then drive the highlight
 * and buttons, while the saving methods write stock changes to the kind's keys. Links are tested
 * before use, so an object without them skips the step or passes on null or zero.
 */
#include "floor/InteractableObjects.h"

#include "catalog/PriceBook.h"
#include "core/TutorialGuide.h"
#include "floor/DeliveryDock.h"
#include "floor/FloorAccess.h"
#include "floor/FreeOffers.h"
#include "floor/LentStock.h"
#include "floor/Outlines.h"
#include "floor/PlayerInteract.h"
#include "floor/StoreShelves.h"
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
  // Both delays run from Start, so a level is restored at 1.5 seconds, before its price is shown
  // at 3.
  if (type == Type::box || type == Type::Shelf)
    Invoke("LoadAndGenerateProduct", 1.5f, [this] { LoadAndGenerateProduct(); });
  if (type == Type::board) Invoke("CloseTheStore", 1.f, [this] { CloseTheStore(); });
  HideCard();
  if (type == Type::box) {
    open = false;
    // The empty test must precede front(). The product is set here, ahead of the delayed FillBox.
    if (Tutorial() && Links().offers && !Links().offers->randomlyInstantiatingProducts.empty())
      _mainProduct = Links().offers->randomlyInstantiatingProducts.front();
    return;
  }
  if (type == Type::Shelf) {
    Invoke("UpdateProductPrice", 3.f, [this] { UpdateProductPrice(); });
    if (Links().prices) FollowPrices(*Links().prices);
  }
  if (type == Type::Furniture || type == Type::Shelf) FindPlayerAndColliders();
}

void InteractableObjects::Update() {
  TutorialGuide* guide = Links().guide.get();
  // With productTaken at 8, the third payment (counter 3) passes; at 7 taken or 2 paid it does
  // not. The call zeroes counter, so the step does not repeat every frame.
  if (guide && RunState::Tutorial() && guide->productTaken > 7 && counter > 2)
    checkingAvailability();
}

void InteractableObjects::OnDisable() {
  if (type == Type::Shelf) StopFollowingPrices();
}

void InteractableObjects::checkingAvailability() {
  counter = 0;
  if (Links().tutorial) Links().tutorial->LeaveCounterReady();
}

void InteractableObjects::Interact() {
  bool inside = PlayerInteract::instance && PlayerInteract::instance->enter;
  // Without a PlayerInteract, inside is false, so shelf levels offer nothing; other kinds are
  // still offered.
  if (type == Type::Shelf && !inside) return;
  if (highLight) highLight->SetActive(true);
  if (UIManager::instance) UIManager::instance->ShowButtonInterract();
}

void InteractableObjects::UnInteract() {
  // Cleared before the UI test, so the highlight goes out even when no UIManager exists.
  if (highLight) highLight->SetActive(false);
  if (!UIManager::instance) return;
  UIManager::instance->HidePetPriceButton();
  if (Carrying() && !Tutorial()) UIManager::instance->ShowButtonThrow();
}

void InteractableObjects::Open() {
  // The turn is relative, so Open and Close must alternate: two Opens in a row would leave the
  // door at -240 degrees.
  transform().Rotate({0, -120, 0});
}

void InteractableObjects::Close() {
  transform().Rotate({0, 120, 0});
}

State InteractableObjects::GetInteractableState() {
  // Refreshed on each call; reading the field directly can give an older answer.
  state = LevelState();
  return state;
}

void InteractableObjects::OpenBox() {
  OpenLid();
}

void InteractableObjects::CloseBox() {
  CloseLid();
}

void InteractableObjects::UpdateProductPrice() {
  if (type == Type::Shelf) ShowPrice(PriceBook::Catalog());
}

bool InteractableObjects::PlaceTheProductOnTheShelf(Ref<GameObject> product, float val) {
  // Only from a box whose lid is open.
  if (!PlayerInteract::instance || !PlayerInteract::instance->open) return false;
  return PlaceOnLevel(product, val);
}

Task InteractableObjects::MoveToShelf(Ref<GameObject> obj, Ref<Transform> obj1, float val) {
  return Fly(std::move(obj), std::move(obj1), val);
}

bool InteractableObjects::PlaceTheProductOnTheBox(Ref<GameObject> product) {
  // A refused product returns before the save, so the box's keys stay as they were.
  if (!TakeIntoBox(product)) return false;
  if (!Tutorial()) SaveProducts();
  return true;
}

void InteractableObjects::LoadAndGenerateProduct() {
  if (type == Type::box) {
    FillBox(Links().dock ? Links().dock->generateQuantity : 0, PriceBook::Catalog());
  } else if (type == Type::Shelf) {
    RestoreLevel(Links().shelves.get(), Links().prices.get());
    restored = true;
  }
}

void InteractableObjects::SaveProducts() {
  if (type == Type::box) {
    SaveBoxKeys();
  } else if (type == Type::Shelf) {
    SaveLevelKeys(Links().shelves.get());
    // What this level can no longer count is kept beside the levels, in the same commit.
    SaveHeldStock();
  }
}

std::string InteractableObjects::LoaldProductName() {
  return NamedLine();
}

Task InteractableObjects::SavingData() {
  return SaveLevelsOnceSettled();
}

void InteractableObjects::SaveShelfData() {
  SaveSnapshot();
}

void InteractableObjects::LoadShelfData() {
  LoadSnapshot(Links().prices.get());
}

void InteractableObjects::BoardInteract() {
  RunState* run = Links().run.get();
  if (!run) return;
  // Any state other than closed leads to closing.
  if (run->storeState == StoreState::closed)
    OpenTheStore();
  else
    CloseTheStore();
}

void InteractableObjects::OpenTheStore() {
  if (RunState* run = Links().run.get()) OpenStore(*run, Links().shelves.get());
}

void InteractableObjects::CloseTheStore() {
  if (RunState* run = Links().run.get()) CloseStore(*run);
}

}  // namespace cs
