#pragma once

namespace cs {
class GameManager;
}

namespace cs::content {

// Builds the store, its fittings and the street, and hands the controller its references.
void BuildStore(GameManager& gm);

}  // namespace cs::content
