// Carrying and placing racks and fridges.
#include "floor/InteractableObjects.h"

namespace cs {

void InteractableObjects::MoveFurniture() {
  // Moves the placement marker while this piece is carried.
  if (!carried) return;
}

}  // namespace cs
