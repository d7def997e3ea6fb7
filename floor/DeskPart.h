#pragma once
// What the checkout desk is to the floor: the camera point the player's view moves to while
// serving, the card shown on the counter, and whether the player may take the desk while a hired
// cashier works it.
#include "platform/scene/GameObject.h"

namespace cs {

class DeskPart {
 public:
  Ref<Transform> camPoseCashier;
  Ref<GameObject> cardOnCashier;
  bool shouldInteract = false;  // the player may take the desk while a cashier works it

  // No card lies on the counter before a customer pays by card.
  void HideCard();
  // The player may take the desk: no cashier works it, or one does and lets the player in.
  bool OpenToPlayer() const;
  // The desk's colliders on (the guided run opens the desk with the store).
  void EnableColliders();

 protected:
  DeskPart() = default;

 private:
  GameObject& owner();
};

}  // namespace cs
