// Stocking shelf levels from an open box one product at a time, taking products back into the
// box, and the price tags.
#include <algorithm>

#include "catalog/PriceBook.h"
#include "catalog/ProductLIst.h"
#include "catalog/ProductName.h"
#include "core/SoundManager.h"
#include "core/TutorialGuide.h"
#include "floor/FloorAccess.h"
#include "floor/InteractableObjects.h"
#include "floor/LookComfort.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfKeys.h"
#include "floor/StoreShelves.h"
#include "floor/TrashBin.h"
#include "hud/ComfortSettings.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleBurst.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"

namespace cs {

namespace {
using namespace floor_access;

constexpr float kFlightSpeed = 10;  // scene units per second
constexpr float kArrived = 0.01f;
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

bool OnShelf(const InteractableObjects& shelf, const GameObject* product) {
  return product && std::any_of(shelf.productPlacedShelf.begin(), shelf.productPlacedShelf.end(),
                                [&](const Ref<GameObject>& p) { return p.get() == product; });
}

// A few bright specks where a product lands, gone by themselves.
void PlacingParticle(Vector3 at) {
  auto& effect = GameObject::Create("placingParticle");
  effect.transform().SetPosition(at);
  auto& burst = effect.AddComponent<ParticleBurst>();
  burst.count = 14;
  burst.speed = 1.4f;
  burst.lifetime = 0.45f;
  burst.size = 0.04f;
  burst.destroyWhenDone = true;
  burst.Play();
}

// The path to the first rack has been followed; the one to the bin and its pointer take over.
void ShowTheWayToTheBin() {
  TutorialGuide* guide = TutorialGuide::instance.get();
  if (guide) guide->ShowPath(guide->binPath);
  if (TrashBin::instance && TrashBin::instance->tutorailArrow)
    TrashBin::instance->tutorailArrow->SetActive(true);
}

void TutorialStocked(PlayerInteract& aim) {
  if (++aim.i < kTutorialProducts) return;
  ShowTheWayToTheBin();
  if (TrashBin::instance)
    if (auto* bin = TrashBin::instance->GetComponent<Collider>()) bin->SetEnabled(true);
  WithHud([](UIManager& ui) {
    ui.ShowInformation();
    ui.InformationDetail("follow path go to trash");
  });
}

}  // namespace

void PlayerInteract::KeepTheMove(InteractableObjects& shelf) {
  // The level's count goes into the settings before the carried box's record is rewritten, and
  // that rewrite commits the settings with the file: a product between box and level is kept
  // exactly once, whenever the run stops. (In the guided run nothing of the box is recorded.)
  shelf.SaveProducts();
  if (!Tutorial()) SaveCarriedBox(false);
}

Outcome PlayerInteract::PlaceProducts() {
  InteractableObjects* shelf = Item(newtarget);
  InteractableObjects* box = Item(pickedObject);
  if (!shelf || shelf->type != Type::Shelf) return Refused("no shelf is aimed at");
  if (!box) return Refused("no box is carried");
  if (!open) return Refused("the box is closed");
  if (shelf->GetInteractableState() == State::full) return Refused("the shelf is full");
  if (StoreShelves* shelves = StoreShelves::instance.get())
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
  if (!clothing && Tutorial()) TutorialStocked(*this);
  return Outcome::Done();
}

Outcome PlayerInteract::TakeBackPlacedProducts() {
  InteractableObjects* shelf = Item(newtarget);
  InteractableObjects* box = Item(pickedObject);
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

bool InteractableObjects::PlaceTheProductOnTheShelf(Ref<GameObject> product, float val) {
  if (!product || !PlayerInteract::instance || !PlayerInteract::instance->open) return false;
  size_t index = productPlacedShelf.size();
  if (index >= productsPlaceHolderShelf.size()) return false;
  productPlacedShelf.push_back(product);
  if (IsClothing(*product))
    if (auto* animator = product->GetComponentInChildren<Animator>(true)) {
      // Unfolded for the shelf, as it was folded for the box.
      animator->Play("shirt_Open");
      animator->Play("pent_Open");
    }
  StartCoroutine(MoveToShelf(product, productsPlaceHolderShelf[index], val));
  product->transform().SetParent(&transform());
  product->transform().SetLocalScale(Vector3::one() * val);
  PlaySound(&SoundManager::throwSound, "Sound Manager creating error in Placing");
  return true;
}

Task InteractableObjects::MoveToShelf(Ref<GameObject> obj, Ref<Transform> obj1, float val) {
  // A product taken off the shelf while still on its way (back into the box, or by a customer)
  // stops flying: it belongs to wherever it went.
  while (OnShelf(*this, obj.get())) {
    Transform& t = obj->transform();
    Vector3 slot = obj1 ? obj1->position() : transform().position();
    if (Vector3::Distance(t.position(), slot) <= kArrived) {
      t.SetPosition(slot);
      t.SetLocalRotation(Quaternion::identity());
      PlacingParticle(t.position());
      t.SetLocalScale(Vector3::one() * val);
      SaveProducts();
      co_return;
    }
    float dt = Time::deltaTime();
    t.SetPosition(Vector3::MoveTowards(t.position(), slot, dt * kFlightSpeed));
    t.SetLocalScale(Vector3::Lerp(t.localScale(), Vector3::one() * val, std::min(dt * 10, 1.f)));
    co_await NextFrame();
  }
}

bool InteractableObjects::PlaceTheProductOnTheBox(Ref<GameObject> product) {
  if (!product) return false;
  size_t index = productPlacedBox.size();
  if (index >= productsPlaceHolderBox.size()) return false;
  productPlacedBox.push_back(product);
  Transform& t = product->transform();
  if (const Ref<Transform>& slot = productsPlaceHolderBox[index])
    t.SetPositionAndRotation(slot->position(), slot->rotation());
  t.SetParent(&transform());
  if (!Tutorial()) SaveProducts();
  return true;
}

void InteractableObjects::UpdateProductPrice() {
  if (type != Type::Shelf) return;
  if (priceTag) LookComfort::PaintTag(*priceTag, ComfortSettings::ContrastTags());
  if (productPlacedShelf.empty()) {
    // The tag of an emptied shelf reads zero; its icon stays until the next product line.
    if (priceTag) priceTag->text = " 0 $";
    return;
  }
  if (!productPlacedShelf.front()) return;
  std::string name = CleanProductName(productPlacedShelf.front()->name());
  const ProductLIst* catalog = PriceBook::Catalog();
  if (priceTag) priceTag->text = FormatMoney(catalog ? catalog->GetProductPickedPrice(name) : 0);
  if (icon && catalog) icon->sprite = catalog->GetProductSprite(name);
}

}  // namespace cs
