#pragma once
// The game's settings: the gear on the top bar, its panel with the music, sound and vibration
// switches, and the store's background music that the music switch governs.
#include "platform/scene/Transform.h"

namespace cs {
class UIManager;
class GameManager;
}  // namespace cs

namespace cs::content {

void BuildSettingsHud(Transform& root, Transform& topBar, float x, UIManager& ui, GameManager& gm);

}  // namespace cs::content
