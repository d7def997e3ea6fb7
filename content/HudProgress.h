#pragma once
// The HUD's progress widgets: money, the level bar, energy, their notices, double speed on the top
// bar, the level-up panels and the low-energy popup.
namespace cs {
class GameManager;
class Transform;
class UIManager;
}  // namespace cs

namespace cs::content {

// `topBar` is the HUD's top strip; `x` is where the double-speed offer stands in it.
void BuildProgressHud(Transform& root, Transform& topBar, float x, UIManager& ui, GameManager& gm);

}  // namespace cs::content
