#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// buttons (the HUD buttons a player sees now: where each lies on the screen, its size in the
// canvas's units and whether a press at its centre reaches it); rect NAME (a HUD widget's screen
// rectangle and whether it is shown).
void RegisterHudCommands(ScriptDriver& driver);

}  // namespace cs
