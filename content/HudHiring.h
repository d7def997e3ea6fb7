#pragma once
#include "platform/scene/Transform.h"

namespace cs {
class GameManager;
class UIManager;
}  // namespace cs

namespace cs::content {

// The candidates' hiring panel (their offer, hire, reject and close, and the pop-up for too
// little money), and the pointing hand on the store basket button that level 6 shows.
void BuildHiringHud(Transform& hud, UIManager& ui, GameManager& gm);

}  // namespace cs::content
