#pragma once

namespace cs {
class IntentButton;
class GameManager;
class Transform;
}  // namespace cs

namespace cs::content {

// The price panel in the middle of the HUD under `root`, handed to the controller's price panel;
// `priceButton` opens it and gets the guided run's pointer as its first child.
void BuildPricePanel(GameManager& gm, Transform& root, IntentButton& priceButton);

}  // namespace cs::content
