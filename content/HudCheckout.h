#pragma once
// The desk's change panel (the amounts, the notes and coins) and card panel (the keypad), on the
// right of the desk view, and the leave-desk button's action.
namespace cs {
class GameManager;
class Transform;
class UIManager;
}  // namespace cs

namespace cs::content {

void BuildCheckoutHud(Transform& root, UIManager& ui, GameManager& gm);

}  // namespace cs::content
