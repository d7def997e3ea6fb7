#include "floor/StoreTriggers.h"

#include "core/GameManager.h"
#include "floor/PlayerInteract.h"
#include "platform/physics/Collider.h"

namespace cs {

namespace {
void PlayerInside(Collider& other, bool inside) {
  if (!other.owner().CompareTag("Player") || !PlayerInteract::instance) return;
  PlayerInteract::instance->enter = inside;
  if (GameManager::instance && GameManager::instance->snowParticles)
    GameManager::instance->snowParticles->SetActive(!inside);
}
}  // namespace

void collisionCheck::OnTriggerEnter(Collider& other) {
  PlayerInside(other, false);
}

void StoreEntrance::OnTriggerEnter(Collider& other) {
  // Customers entering are counted and greeted here once they walk the store.
  PlayerInside(other, true);
}

}  // namespace cs
