#pragma once
// The day's end on the HUD: the day-end button on the top bar, and the summary panel with the
// day's amounts, its most frequent refusal, the profit chart and the continue button.
namespace cs {
class GameManager;
class Transform;
class UIManager;
}  // namespace cs

namespace cs::content {

// `topBar` is the HUD's top strip; `x` is where the day-end button stands in it.
void BuildDayEndHud(Transform& root, Transform& topBar, float x, UIManager& ui, GameManager& gm);

}  // namespace cs::content
