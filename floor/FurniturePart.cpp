/*
 * Collects the player, the carry point and the piece's colliders at start, and saves the products
 * of its shelf levels after a move.
 */
#include "floor/FurniturePart.h"

#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void FurniturePart::FindPlayerAndColliders() {
  if (GameObject* p = GameObject::FindWithTag("Player")) {
    player = Ref<Transform>(p->transform());
    if (auto* aim = p->GetComponent<PlayerInteract>()) holder = aim->placeHolder;
  }
  CollectColliders();
  if (adsCollider) adsCollider->SetActive(true);
}

void FurniturePart::CollectColliders() {
  // Emptied first, so a repeated call rebuilds the list rather than doubling it.
  colliders.clear();
  if (!furnitureShelf) return;
  for (Collider* c : furnitureShelf->GetComponentsInChildren<Collider>(true))
    colliders.emplace_back(c);
}

Task FurniturePart::SaveLevelsOnceSettled() {
  co_await Wait(1);
  // Tested after the wait, since the piece may be destroyed during that second.
  if (!furnitureShelf) co_return;
  if (auto* manager = furnitureShelf->GetComponent<ShelfManager>())
    for (const Ref<InteractableObjects>& level : manager->shelfList)
      if (level) level->SaveProducts();
}

}  // namespace cs
