#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// deliveries: the waiting lines, the queued items and the free offers on the floor.
void RegisterDeliveryCommands(ScriptDriver& driver);

}  // namespace cs
