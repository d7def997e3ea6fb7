// Saved shelf contents and the filling of delivered boxes.
#include "floor/InteractableObjects.h"

namespace cs {

void InteractableObjects::LoadAndGenerateProduct() {
  // Fills a delivered box with its products, or restores a shelf level's saved products.
}

}  // namespace cs
