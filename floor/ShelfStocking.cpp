// Stocking shelf levels from an open box, and their price tags.
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"

namespace cs {

void PlayerInteract::PlaceProducts() {
  // Moves one product from the carried open box to the aimed shelf level.
}

void InteractableObjects::UpdateProductPrice() {
  // Shows the selling price of the shelf's product on its tag.
}

}  // namespace cs
