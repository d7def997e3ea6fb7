#pragma once
// The guided first run's objects in the game scene: the opening picture and its story film, the
// aim's dot, the
// tutorial box on the pavement, the paths drawn on the floor, the pointer at the computer and
// the panel shown when the guided run is complete.
#include "platform/scene/Transform.h"

namespace cs {
class GameManager;
class UIManager;
}  // namespace cs

namespace cs::content {

// Needs the store built (the sign, the bin, the desk, the computer, the racks).
void BuildTutorialObjects(GameManager& gm, UIManager& ui, Transform& hudRoot);

}  // namespace cs::content
