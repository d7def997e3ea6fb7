#pragma once
// Helpers for benchmarks that keep the game scene's store busy: every shelf level stocked with one
// product line and topped up again as customers take from it.
#include <string>

#include "floor/InteractableObjects.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "platform/storage/SettingsStore.h"

namespace cs::bench {

// Each level of each unit is filled to all its slots with `product`, as a restart would restore it
// from the settings store; a level already full is left as it is. Returns the levels stocked.
inline int TopUpEveryLevel(StoreShelves& shelves, const std::string& product) {
  int levels = 0;
  for (const Ref<GameObject>& u : shelves.shelfes) {
    auto* unit = u ? u->GetComponent<ShelfManager>() : nullptr;
    if (!unit) continue;
    for (const Ref<InteractableObjects>& level : unit->shelfList) {
      if (!level) continue;
      ++levels;
      size_t slots = level->productsPlaceHolderShelf.size();
      if (level->productPlacedShelf.size() >= slots) continue;
      std::string base = ShelfKeyBase(level->gameObject().name(), level->transform().position());
      SettingsStore::SetString(base + "product", product);
      SettingsStore::SetInt(base + "Count", static_cast<int>(slots));
      level->LoadAndGenerateProduct();
    }
  }
  return levels;
}

}  // namespace cs::bench
