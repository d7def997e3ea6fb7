#pragma once
// Helpers for benchmarks that keep the game scene's store busy: every shelf level stocked with one
// product line and topped up again as customers take from it, and a stand-in for the desk while
// the desk does not serve yet.
#include <string>

#include "customers/CheckoutLine.h"
#include "customers/NpcCustomer.h"

#include "floor/InteractableObjects.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"

namespace cs::bench {

// Each level of each rack but its clothing level is filled to all its slots with `product` (a
// rack's product, not a fridge's), as a restart would restore it from the settings store; a level
// already full is left as it is. Returns the levels stocked.
inline int TopUpEveryLevel(StoreShelves& shelves, const std::string& product) {
  int levels = 0;
  for (const Ref<GameObject>& u : shelves.shelfes) {
    auto* unit = u ? u->GetComponent<ShelfManager>() : nullptr;
    if (!unit || u->name().rfind("Rack", 0) != 0) continue;
    for (const Ref<InteractableObjects>& level : unit->shelfList) {
      if (!level || level->isClothShelf) continue;
      ++levels;
      size_t slots = level->productsPlaceHolderShelf.size();
      if (level->productPlacedShelf.size() >= slots) continue;
      std::string base = ShelfKeyBase(level->gameObject().name(), level->transform().position());
      SaveShelfLine(base, product);
      SaveShelfCount(base, static_cast<int>(slots));
      level->LoadAndGenerateProduct();
    }
  }
  return levels;
}

// Sends the front of the queue out once it has stood at its place for `serveSeconds`, as a desk
// that has served it would; what it holds goes back to the shelves when the pool takes it back.
// Nothing is paid: this moves the queue, it does not sell.
class StandInDesk {
 public:
  explicit StandInDesk(float serveSeconds) : serveSeconds_(serveSeconds) {}

  // Call once a frame with the game time; true when a shopper was sent out.
  bool Step(CheckoutLine& desk, float now) {
    NpcCustomer* front = desk.customersDesk.empty() ? nullptr : desk.customersDesk.front().get();
    if (!front || front->customerState != CustomerState::CheckOut || !front->IsArrived()) {
      since_ = -1;
      return false;
    }
    if (since_ < 0) since_ = now;
    if (now - since_ < serveSeconds_) return false;
    front->Leave();
    since_ = -1;
    return true;
  }

 private:
  float serveSeconds_;
  float since_ = -1;
};

}  // namespace cs::bench
