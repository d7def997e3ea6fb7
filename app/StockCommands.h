#pragma once
#include "app/ScriptDriver.h"

namespace cs {

// stock: where every product stands now, level by level and box by box.
void RegisterStockCommands(ScriptDriver& driver);

}  // namespace cs
