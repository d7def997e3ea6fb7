/*
 * Passes one driver to each command group's registration function in turn, handing runFrame only
 * to the floor and input groups.
 */
#include "app/GameCommands.h"

#include "app/AmbientCommands.h"
#include "app/CashierCommands.h"
#include "app/CheckoutCommands.h"
#include "app/CustomerCommands.h"
#include "app/DayCommands.h"
#include "app/DeliveryCommands.h"
#include "app/FloorCommands.h"
#include "app/HudCommands.h"
#include "app/InputCommands.h"
#include "app/ScriptDriver.h"
#include "app/ServiceCommands.h"
#include "app/StockCommands.h"

namespace cs {

void RegisterGameCommands(ScriptDriver& driver, const std::function<void()>& runFrame) {
  // The floor group copies runFrame into its walk and drag handlers, so the caller's function
  // object may go away, but whatever it captures must outlive the driver's use of them.
  RegisterFloorCommands(driver, runFrame);
  RegisterServiceCommands(driver);
  RegisterDayCommands(driver);
  RegisterDeliveryCommands(driver);
  RegisterCustomerCommands(driver);
  RegisterCheckoutCommands(driver);
  RegisterAmbientCommands(driver);
  RegisterHudCommands(driver);
  RegisterCashierCommands(driver);
  RegisterInputCommands(driver, runFrame);
  RegisterStockCommands(driver);
}

}  // namespace cs
