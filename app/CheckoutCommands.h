#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// checkout (the desk: its queue, the served customer, the products on the desk, the amounts,
// the typed text, the payment held out and the open panel), `tap payment` (the served
// customer's cash or card), `give AMOUNT` (the change panel's notes and coins, largest first)
// and `type TEXT` (the card keypad's keys). Registered after the floor's `tap`, which it widens.
void RegisterCheckoutCommands(ScriptDriver& driver);

}  // namespace cs
