#pragma once
// The look and reading rows of a settings card, the same on the main menu's card and the game's:
// mouse-look speed, field of view and HUD size with a minus and a plus each, and the inverted
// look and high-contrast price tag switches. Every press stores the value, which the game applies
// at once, and shows it beside its buttons.
#include "platform/scene/Transform.h"

namespace cs::content {

// Builds the rows into `card`, the first row's centre `top` units below the card's centre.
void BuildComfortRows(Transform& card, float top);

// The height the rows take below `top`.
inline constexpr float kComfortRowsHeight = 3 * 150;

}  // namespace cs::content
