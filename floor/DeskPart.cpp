/*
 * Answers whether the player may use the checkout desk and switches its card and colliders.
 */
#include "floor/DeskPart.h"

#include "core/DeskStaff.h"
#include "floor/InteractableObjects.h"
#include "platform/physics/Collider.h"

namespace cs {

GameObject& DeskPart::owner() {
  // Valid only while every DeskPart is the base of an InteractableObjects.
  return static_cast<InteractableObjects&>(*this).gameObject();
}

void DeskPart::HideCard() {
  if (cardOnCashier) cardOnCashier->SetActive(false);
}

bool DeskPart::OpenToPlayer() const {
  return !DeskStaff::CashierOnDuty() || shouldInteract;
}

void DeskPart::EnableColliders() {
  for (Collider* c : owner().GetComponentsInChildren<Collider>(true)) c->SetEnabled(true);
}

}  // namespace cs
