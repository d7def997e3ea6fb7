// The sign board, the doors, the fridges and the trash bin.
#include "floor/InteractableObjects.h"

namespace cs {

void InteractableObjects::CloseTheStore() {
  // Turns the sign to closed; every start of the game scene begins with the store closed.
}

void InteractableObjects::BoardInteract() {
  // Opens or closes the store.
}

}  // namespace cs
