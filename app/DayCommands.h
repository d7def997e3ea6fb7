#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// clock (set the time of day, a test aid) and days (the history of finished days).
void RegisterDayCommands(ScriptDriver& driver);

}  // namespace cs
