#pragma once
// The computer store panel: tabs for products, furniture, licences and services, and the top-up
// offers; the cart beside them with its total and the pay, remove-last and clear buttons.
namespace cs {
class GameManager;
class Transform;
class UIManager;
}  // namespace cs

namespace cs::content {

void BuildStorePanel(Transform& root, UIManager& ui, GameManager& gm);

}  // namespace cs::content
