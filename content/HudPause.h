#pragma once
// The pause button on the top bar and the pause panel it opens: Resume, Settings, Main menu and
// Quit. Escape does the same on a keyboard.
#include "platform/scene/Transform.h"

namespace cs {
class PauseMenu;
class UIManager;
}  // namespace cs

namespace cs::content {

PauseMenu& BuildPauseHud(Transform& root, Transform& topBar, float x, UIManager& ui);

// Hands Escape the close buttons of the panels built below `root`, topmost first. Call it once
// every panel is built.
void GiveEscapeTheCloseButtons(PauseMenu& pause, Transform& root);

}  // namespace cs::content
