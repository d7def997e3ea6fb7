#pragma once
// The cashier standing at the desk while one is on duty; its badge shows the time left.
#include "platform/ui/Widgets.h"

namespace cs {

class StandingCashier : public Component {
 public:
  Ref<Text> timeText;
};

}  // namespace cs
