/*
 * Two settings alone decide whether the expansion is open; DisableBarricade hides barricades and
 * does nothing while Open is false.
 */
#include "floor/StoreExpansion.h"

#include "platform/storage/SettingsStore.h"

namespace cs {

bool StoreExpansion::Open() {
  return SettingsStore::GetInt("_level") >= kExpansionLevel &&
         SettingsStore::GetInt("_service2") == 1;
}

void StoreExpansion::DisableBarricade() {
  if (Open())
    for (auto& b : thingsToDisable)
      if (b) b->SetActive(false);
}

}  // namespace cs
