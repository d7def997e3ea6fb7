#pragma once
// The advertisement side of the game scene's HUD.
#include "platform/scene/Transform.h"

namespace cs {
class MyAdsFunctions;
}

namespace cs::content {

// The advertisement facade with its two "no video" dialogs, made under `hud`, and the full-screen
// placeholder the local advertisement network shows while its video plays. Makes the run's
// advertisement controller first if there is none.
void BuildAdvertisementHud(Transform& hud);

// The facade alone, for a scene that only shows the banner and reports events (the main menu);
// it too makes the run's advertisement controller first if there is none.
cs::MyAdsFunctions& BuildAdFacade();

}  // namespace cs::content
