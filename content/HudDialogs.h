#pragma once
// The advertisement side of the game scene's HUD.
#include "platform/scene/Transform.h"

namespace cs::content {

// The advertisement facade with its two "no video" dialogs, made under `hud`, and the full-screen
// placeholder the local advertisement network shows while its video plays. Makes the run's
// advertisement controller first if there is none.
void BuildAdvertisementHud(Transform& hud);

}  // namespace cs::content
