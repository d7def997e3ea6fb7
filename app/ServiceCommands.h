#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// ads: how the local advertisement network answers, and what the rewarded offers wait for.
void RegisterServiceCommands(ScriptDriver& driver);

}  // namespace cs
