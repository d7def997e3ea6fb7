#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// ambient (the street: whether the traffic is shown, each car and the bus on its route).
void RegisterAmbientCommands(ScriptDriver& driver);

}  // namespace cs
