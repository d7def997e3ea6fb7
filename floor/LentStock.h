#pragma once
// Products shoppers took from the levels and have not paid for. Nothing of the player's stock is
// lost with them: while they are held (or scanned on the desk) their level counts them in its
// saved count, and what no level can count is kept under "heldStock", committed with the levels,
// and comes back as boxes at the first delivery point. A visit that ends unpaid (a shopper
// pooled at the stay limit or an exit, a sale given up, the run quit) puts each product back on
// its level, or into a box of its product at delivery point 0, recorded like a delivered one.
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace cs {

class InteractableObjects;

// A product taken from a level, with the level it came from.
struct LentProduct {
  Ref<GameObject> product;
  Ref<InteractableObjects> from;
};

// Writes the settings key of the lent products no level counts (WriteHeldStock's text) from
// every registered level's lent products (nothing without the registry).
void SaveHeldStock();
// Drops that key once the start has given its products back.
void ForgetHeldStock();

// Back on its level when the level is empty, or holds the product's line, and has a free slot;
// the rest, by product, into boxes at delivery point 0 with their records. Every level touched
// is saved.
void ReturnLentStock(const std::vector<LentProduct>& products);

}  // namespace cs
