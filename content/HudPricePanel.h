#pragma once

#include "platform/scene/Object.h"

namespace cs {
class IntentButton;
class GameManager;
class PricePanel;
class Transform;
}  // namespace cs

namespace cs::content {

// The price panel in the middle of the HUD under `root`, handed to the controller's price panel;
// `priceButton` opens it and gets the guided run's pointer as its first child.
void BuildPricePanel(GameManager& gm, Transform& root, IntentButton& priceButton);
// The same for a price panel of its own (a test's, without the rest of the game).
void BuildPricePanel(const Ref<PricePanel>& pricing, Transform& root, IntentButton& priceButton);

}  // namespace cs::content
