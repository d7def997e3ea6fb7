// Carrying boxes, throwing them, and the floor offers.
#include "floor/PlayerInteract.h"

namespace cs {

void PlayerInteract::PickUpObject() {
  // Takes the aimed box into the player's hands.
}

void PlayerInteract::ThrowPickedObject() {
  // Throws the carried box forward.
}

void PlayerInteract::OpenPurchasingPanel() {
  // Opens the computer store.
}

void PlayerInteract::ShowAdFurniture() {
  // Asks for the rewarded advertisement that pays for the furniture on offer.
}

}  // namespace cs
