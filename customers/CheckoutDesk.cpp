// The checkout desk: the queue, scanning and the cashier's place.
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"

namespace cs {

void PlayerInteract::InteractDesk() {
  // Takes the cashier's place at the desk.
}

void InteractableObjects::DeskStep() {
  // Moves the queue up and serves the customer at the desk.
}

}  // namespace cs
