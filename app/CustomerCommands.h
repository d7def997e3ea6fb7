#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// customers (who walks the store and what each holds) and refusals (the day's count so far of
// products left on their shelves, by reason).
void RegisterCustomerCommands(ScriptDriver& driver);

}  // namespace cs
