#include "floor/StoreExpansion.h"

#include "platform/storage/SettingsStore.h"

namespace cs {

void StoreExpansion::DisableBarricade() {
  if (SettingsStore::GetInt("_level") >= kExpansionLevel && SettingsStore::GetInt("_service2") == 1)
    for (auto& b : thingsToDisable)
      if (b) b->SetActive(false);
}

}  // namespace cs
