/*
 * Hides the listed barricades once both stored conditions hold; nothing here puts them back when
 * they do not.
 */
#include "floor/StoreExpansion.h"

#include "core/StoredKeys.h"

namespace cs {

bool StoreExpansion::Open() {
  return stored::Get(stored::kLevel) >= kExpansionLevel &&
         stored::Get(stored::kService.For(2)) == 1;
}

void StoreExpansion::DisableBarricade() {
  if (Open())
    for (auto& b : thingsToDisable)
      if (b) b->SetActive(false);
}

}  // namespace cs
