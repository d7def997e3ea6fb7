/*
 * Accounts for products shoppers hold unpaid and gives them back when a visit ends without a sale.
 * SaveHeldStock totals, by name, what the registered levels' saved counts leave out.
 * ReturnLentStock reports each product to its level, shelves or groups it, then saves the levels
 * before boxing the rest. For shelf levels SaveProducts calls SaveHeldStock in turn, so both are
 * written from the same state.
 */
#include "floor/LentStock.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/StoredKeys.h"
#include "core/WorldFiles.h"
#include "floor/DeliveryDock.h"
#include "floor/FloorAccess.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "floor/WorldSaves.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tween.h"

namespace cs {

namespace {

bool Takes(const InteractableObjects& level, const GameObject& product) {
  // Tested first, so a true answer guarantees the slot PutBack indexes. An empty level accepts any
  // product; otherwise the first product's name decides.
  if (level.productPlacedShelf.size() >= level.productsPlaceHolderShelf.size()) return false;
  if (level.productPlacedShelf.empty()) return true;
  const Ref<GameObject>& first = level.productPlacedShelf.front();
  return first && first->name() == product.name();
}

void PutBack(InteractableObjects& level, GameObject& product) {
  // The standing count is the next free index: with 3 standing, index 3 is the fourth place. Call
  // only after Takes has agreed.
  size_t slot = level.productPlacedShelf.size();
  // A flight still running would otherwise keep moving the product after it is placed.
  Tweens::KillAll(product.transform());
  product.SetActive(true);
  product.transform().SetParent(&level.transform());
  if (level.productsPlaceHolderShelf[slot])
    product.transform().SetPosition(level.productsPlaceHolderShelf[slot]->position());
  product.transform().SetRotation(level.transform().rotation());
  product.transform().SetLocalScale(Vector3::one());
  if (auto* c = product.GetComponent<Collider>()) c->SetEnabled(true);
  level.productPlacedShelf.emplace_back(product);
}

}  // namespace

void SaveHeldStock() {
  // The registry the aim controller serves every level with.
  StoreShelves* shelves = floor_access::Links().shelves.get();
  if (!shelves) return;
  HeldStock held;
  for (const Ref<GameObject>& u : shelves->shelfes) {
    auto* unit = u ? u->GetComponent<ShelfManager>() : nullptr;
    if (!unit) continue;
    for (const Ref<InteractableObjects>& level : unit->shelfList) {
      if (!level || level->lentProducts.empty()) continue;
      std::string line = level->SavedLine();
      // With a saved count of 10 and 7 standing, room is 3: of five lent products of the line,
      // three are skipped and two are held.
      int room = level->SavedCount() - static_cast<int>(level->productPlacedShelf.size());
      for (const Ref<GameObject>& p : level->lentProducts) {
        if (!p) continue;
        // Of the level's line, as many as its saved count holds; the others wait here.
        if (p->name() == line && room > 0) {
          --room;
          continue;
        }
        ++held.products[p->name()];
      }
    }
  }
  if (held.products.empty()) {
    if (stored::Has(stored::kHeldStock)) stored::Erase(stored::kHeldStock);
    return;
  }
  std::string text = WriteHeldStock(held);
  if (stored::Get(stored::kHeldStock) != text) stored::Set(stored::kHeldStock, text);
}

void ForgetHeldStock() {
  stored::Erase(stored::kHeldStock);
}

void ReturnLentStock(const std::vector<LentProduct>& products) {
  std::set<InteractableObjects*> touched;
  std::map<std::string, std::vector<Ref<GameObject>>> boxed;
  for (const LentProduct& t : products) {
    InteractableObjects* level = t.from.get();
    if (level) {
      // Done before Takes and the saves, so the level no longer counts the product as lent. A
      // level is saved even if its product is gone.
      level->Sold(t.product.get());
      touched.insert(level);
    }
    if (!t.product) continue;
    // Decided one by one, since each return fills a slot: with one free slot and two matching
    // products, the second is boxed.
    if (level && Takes(*level, *t.product))
      PutBack(*level, *t.product);
    else
      boxed[t.product->name()].push_back(t.product);
  }
  // The levels first: the products boxed leave the held stock in the commit that writes their
  // boxes' records.
  for (InteractableObjects* level : touched) level->SaveProducts();
  // Without a touched level no SaveProducts call refreshes the held stock, so it is done here.
  if (touched.empty()) SaveHeldStock();
  for (auto& [name, group] : boxed)
    if (WorldSaves* world = floor_access::Links().world.get(); !world || !world->BoxUp(name, group))
      for (const Ref<GameObject>& p : group) {
        Debug::Log("No delivery box to put " + name + " back into");
        if (p) Destroy(p.get());
      }
}

}  // namespace cs
