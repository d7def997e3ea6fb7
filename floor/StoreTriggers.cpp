/*
 * Entering a volume sets the player's enter flag: collisionCheck clears it, StoreEntrance raises
 * it. Leaving a volume does nothing, so the last one entered decides.
 */
#include "floor/StoreTriggers.h"

#include "floor/PlayerInteract.h"
#include "platform/physics/Collider.h"

namespace cs {

namespace {

void PlayerInside(Collider& other, bool inside, const Ref<GameObject>& weather) {
  if (!other.owner().CompareTag("Player") || !PlayerInteract::instance) return;
  PlayerInteract::instance->enter = inside;
  if (weather) weather->SetActive(!inside);
}

}  // namespace

void collisionCheck::OnTriggerEnter(Collider& other) {
  PlayerInside(other, false, snowParticles);
}

void StoreEntrance::OnTriggerEnter(Collider& other) {
  PlayerInside(other, true, snowParticles);
}

}  // namespace cs
