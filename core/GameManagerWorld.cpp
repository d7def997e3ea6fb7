// The saved world: boxes, furniture, the clock file and the day counter.
#include "core/GameManager.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

Task GameManager::LoadInstantiatedObjects() {
  // Saved boxes and furniture come back here once the floor objects exist.
  co_return;
}

void GameManager::LoadPlayerPosition() {
  if (!SettingsStore::HasKey("daycounter")) SettingsStore::SetInt("daycounter", 1);
  // The clock file ("playerFile.json") is read here once the clock exists.
}

void GameManager::ClearingData() {
  // Clears the saved shelves; there are none before the store floor exists.
}

void GameManager::RemoveAllData() {
  // Clears the saved world objects; there are none before the store floor exists.
}

}  // namespace cs
