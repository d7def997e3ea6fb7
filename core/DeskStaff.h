#pragma once
// Whether a hired cashier works the checkout desk now. The cashier's duty answers; the floor asks
// (the desk is not offered to the player while someone else stands there).
#include "platform/scene/Component.h"

namespace cs {

class DeskStaff : public Component {
 public:
  static inline Ref<DeskStaff> instance;

  virtual bool cashierOnDuty() const = 0;
  static bool CashierOnDuty() { return instance && instance->cashierOnDuty(); }
};

}  // namespace cs
