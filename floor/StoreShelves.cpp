/*
 * Keeps the list of rack and fridge units and answers questions about the levels on them.
 * AddtoShelves fills the list, and the scans go from unit to ShelfManager to level, passing over
 * units that are gone or carry no manager. Registration order matters: FirstLevelKeyedAs returns
 * the earliest match, and FirstUnitLevel looks at the front unit alone.
 */
#include "floor/StoreShelves.h"

#include <algorithm>

#include "catalog/PriceBook.h"
#include "catalog/ProductName.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"

namespace cs {

void StoreShelves::AddtoShelves(GameObject* unit) {
  if (!unit) return;
  bool known = std::any_of(shelfes.begin(), shelfes.end(),
                           [&](const Ref<GameObject>& s) { return s.get() == unit; });
  if (!known) {
    shelfes.emplace_back(unit);
    CleanShelfName(unit);
  }
  auto* manager = unit->GetComponent<ShelfManager>();
  // A unit added before the price book is wired is still registered. Calling again with the same
  // unit subscribes its levels then, because this part also runs for known units.
  if (!manager || !prices) return;
  for (const Ref<InteractableObjects>& level : manager->shelfList) {
    if (!level) continue;
    // Same identity as the level's own subscription, so it can be taken off again; the call
    // checks the level is still there, as a destroyed rack does not unsubscribe this one.
    auto handler = Bind(level.get(), &InteractableObjects::UpdateProductPrice);
    // One subscription per level, however often its unit is placed again.
    if (prices->UpdatePrice.Contains(handler)) continue;
    handler.fn = [alive = level] {
      if (alive) alive->UpdateProductPrice();
    };
    prices->UpdatePrice += std::move(handler);
  }
}

void StoreShelves::CleanShelfName(GameObject* obj) {
  if (obj) obj->SetName(CleanProductName(obj->name()));
}

void StoreShelves::ClearingData() {
  for (const Ref<GameObject>& unit : shelfes) {
    auto* manager = unit ? unit->GetComponent<ShelfManager>() : nullptr;
    if (!manager) continue;
    for (const Ref<InteractableObjects>& level : manager->shelfList) {
      // A level that is already empty is passed over and not saved again.
      if (!level || level->productPlacedShelf.empty()) continue;
      for (const Ref<GameObject>& p : level->productPlacedShelf)
        if (p) p->SetActive(false);
      // The list is emptied before SaveProducts runs, so the hidden products are no longer on the
      // level when it is saved.
      level->productPlacedShelf.clear();
      level->SaveProducts();
    }
  }
}

void StoreShelves::ForgetAllShelfKeys() {
  ForgetAllShelfLevels();
}

InteractableObjects* StoreShelves::FirstLevelKeyedAs(const std::string& base,
                                                     const GameObject* exceptUnit) const {
  for (const Ref<GameObject>& unit : shelfes) {
    // Inactive units do not count here, though AnyLevelStocked does include them.
    if (!unit || unit.get() == exceptUnit || !unit->activeInHierarchy()) continue;
    auto* manager = unit->GetComponent<ShelfManager>();
    if (!manager) continue;
    // The key base is worked out from the level's present name and position, so a moved rack is
    // matched by where it stands now.
    for (const Ref<InteractableObjects>& level : manager->shelfList)
      if (level && ShelfKeyBase(level->gameObject().name(), level->transform().position()) == base)
        return level.get();
  }
  return nullptr;
}

InteractableObjects* StoreShelves::FirstUnitLevel(size_t index) const {
  if (shelfes.empty() || !shelfes.front()) return nullptr;
  auto* unit = shelfes.front()->GetComponent<ShelfManager>();
  // With three levels, index 2 is the last that passes and 3 gives null.
  if (!unit || unit->shelfList.size() <= index) return nullptr;
  return unit->shelfList[index].get();
}

bool StoreShelves::AnyLevelStocked() const {
  for (const Ref<GameObject>& u : shelfes) {
    auto* unit = u ? u->GetComponent<ShelfManager>() : nullptr;
    if (!unit) continue;
    for (const Ref<InteractableObjects>& level : unit->shelfList)
      if (level && !level->productPlacedShelf.empty()) return true;
  }
  return false;
}

void StoreShelves::SetFurnitureWork(bool on) {
  for (auto& unit : shelfes)
    if (auto* item = unit ? unit->GetComponent<InteractableObjects>() : nullptr)
      item->SetEnabled(on);
}

}  // namespace cs
