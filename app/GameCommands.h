#pragma once
// Every command the script driver answers beyond its own: the floor, the services, the day, the
// deliveries, the customers, the desk, the street, the cashiers, the input and the stock.
#include <functional>

namespace cs {

class ScriptDriver;

void RegisterGameCommands(ScriptDriver& driver, const std::function<void()>& runFrame);

}  // namespace cs
