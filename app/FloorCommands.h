#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// objects, goto, aim, walk, drag, tap and the shelf-stocking test hook.
void RegisterFloorCommands(ScriptDriver& driver, std::function<void()> runFrame);

}  // namespace cs
