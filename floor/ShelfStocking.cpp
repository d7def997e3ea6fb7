#include "floor/ShelfStocking.h"

#include "catalog/PriceBook.h"
#include "catalog/ProductName.h"
#include "core/TutorialGuide.h"
#include "floor/FloorAccess.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfKeys.h"
#include "floor/StoreShelves.h"
#include "floor/TrashBin.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"

namespace cs {

namespace {
using namespace floor_access;

constexpr float kShownScale = 1;
// The tutorial's box holds eight; the eighth placed sends the player on to the trash bin.
constexpr int kTutorialProducts = 8;

bool IsClothing(const GameObject& product) {
  return PriceBook::IsClothing(CleanProductName(product.name()));
}

// The product line a shelf or box holds: its first product's name ("" for a lost product, which
// no product matches).
std::string LineOf(const std::vector<Ref<GameObject>>& products) {
  return products.front() ? products.front()->name() : std::string();
}

// The path to the first rack has been followed; the one to the bin and its pointer take over.
void ShowTheWayToTheBin(TutorialGuide* guide) {
  if (guide) guide->ShowPath(guide->binPath);
  if (TrashBin::instance && TrashBin::instance->tutorailArrow)
    TrashBin::instance->tutorailArrow->SetActive(true);
}

}  // namespace

void ShelfStocking::TutorialStocked() {
  if (++aim_.i < kTutorialProducts) return;
  ShowTheWayToTheBin(aim_.links.guide.get());
  if (TrashBin::instance)
    if (auto* bin = TrashBin::instance->GetComponent<Collider>()) bin->SetEnabled(true);
  WithHud([](UIManager& ui) {
    ui.ShowInformation();
    ui.InformationDetail("follow path go to trash");
  });
}

void ShelfStocking::KeepTheMove(InteractableObjects& shelf) {
  // The level's count goes into the settings before the carried box's record is rewritten, and
  // that rewrite commits the settings with the file: a product between box and level is kept
  // exactly once, whenever the run stops. (In the guided run nothing of the box is recorded.)
  shelf.SaveProducts();
  if (!Tutorial()) aim_.SaveCarriedBox(false);
}

Outcome ShelfStocking::Place() {
  InteractableObjects* shelf = Item(aim_.newtarget);
  InteractableObjects* box = Item(aim_.pickedObject);
  if (!shelf || shelf->type != Type::Shelf) return Refused("no shelf is aimed at");
  if (!box) return Refused("no box is carried");
  if (!aim_.open) return Refused("the box is closed");
  if (shelf->GetInteractableState() == State::full) return Refused("the shelf is full");
  if (StoreShelves* shelves = aim_.links.shelves.get())
    if (InteractableObjects* first = shelves->FirstLevelKeyedAs(
            ShelfKeyBase(shelf->gameObject().name(), shelf->transform().position()));
        first && first != shelf)
      return Refused(
          "this shelf is saved as one with " +
          (first->furnitureShelf ? first->furnitureShelf->name() : std::string("another")) +
          "'s: move one of the two a little first");
  if (box->productPlacedBox.empty()) return Refused("the box is empty");
  Ref<GameObject> product = box->productPlacedBox.back();
  if (!product) return Refused("the box is empty");
  // One product line per shelf.
  if (!shelf->productPlacedShelf.empty() && LineOf(shelf->productPlacedShelf) != product->name())
    return Refused("the shelf holds another product");
  bool clothing = IsClothing(*product);
  if (clothing != shelf->isClothShelf) {
    // Clothes hang on the rack's clothing shelf, food goes elsewhere: show where it belongs.
    WithHud([&](UIManager& ui) {
      if (clothing)
        ui.OpenRackPanel();
      else
        ui.OpenFrigdePanel();
    });
    return Refused(clothing ? "clothes go on the clothing shelf"
                            : "the clothing shelf takes only clothes");
  }
  if (!shelf->PlaceTheProductOnTheShelf(product, kShownScale))
    return Refused("the shelf has no free slot");
  shelf->UpdateProductPrice();
  box->productPlacedBox.pop_back();
  KeepTheMove(*shelf);
  if (!clothing && Tutorial()) TutorialStocked();
  return Outcome::Done();
}

Outcome ShelfStocking::TakeBack() {
  InteractableObjects* shelf = Item(aim_.newtarget);
  InteractableObjects* box = Item(aim_.pickedObject);
  if (!shelf || shelf->type != Type::Shelf) return Refused("no shelf is aimed at");
  if (!box || box->type != Type::box) return Refused("no box is carried");
  if (shelf->productPlacedShelf.empty()) return Refused("the shelf is empty");
  Ref<GameObject> product = shelf->productPlacedShelf.back();
  if (!product) return Refused("the shelf is empty");
  if (!box->productPlacedBox.empty() && LineOf(box->productPlacedBox) != product->name())
    return Refused("the box holds another product");
  // A box with every slot taken takes nothing back; the product stays on the shelf.
  if (!box->PlaceTheProductOnTheBox(product)) return Refused("the box is full");
  shelf->productPlacedShelf.pop_back();
  KeepTheMove(*shelf);
  return Outcome::Done();
}

}  // namespace cs
