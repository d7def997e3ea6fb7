#include "floor/SelfPosition.h"

#include "core/WorldStorage.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfManager.h"
#include "platform/scene/GameObject.h"

namespace cs {

void SelfPosition::OnEnable() {
  filePath = WorldFilePath("selfdata.json").string();
  SetPositioning();
}

void SelfPosition::SetPositioning() {
  SelfData saved = LoadGameData();
  if (saved.instantiatedObject)
    transform().SetPositionAndRotation(saved.instantiatedObject->position,
                                       saved.instantiatedObject->rotation);
}

SelfData SelfPosition::LoadGameData() {
  return LoadWorldFile(filePath, ReadSelfData).value_or(SelfData{});
}

void SelfPosition::SaveInstantiatedObject() {
  SelfData data;
  data.instantiatedObject = InstantiatedSelfData{transform().position(), transform().rotation()};
  WriteWorldFile(filePath, WriteSelfData(data));
  // The shelf keys carry each level's position, so they follow the piece.
  auto* manager = GetComponent<ShelfManager>();
  if (!manager) manager = GetComponentInChildren<ShelfManager>(true);
  if (!manager) return;
  for (const Ref<InteractableObjects>& level : manager->shelfList)
    if (level) level->SaveProducts();
}

}  // namespace cs
