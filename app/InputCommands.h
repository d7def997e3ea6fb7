#pragma once
#include <functional>

#include "app/ScriptDriver.h"

namespace cs {

// look SECONDS: the right mouse button held (the desktop's look) for that long.
void RegisterInputCommands(ScriptDriver& driver, std::function<void()> runFrame);

}  // namespace cs
