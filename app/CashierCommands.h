#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// cashiers (the two candidates: where each is, where it walks and whether its offer stands).
void RegisterCashierCommands(ScriptDriver& driver);

}  // namespace cs
