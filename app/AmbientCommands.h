#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// ambient (the street: whether the traffic is shown, each car and the bus on its route, the
// people walking the sidewalks and whether each scenery group is shown).
void RegisterAmbientCommands(ScriptDriver& driver);

}  // namespace cs
