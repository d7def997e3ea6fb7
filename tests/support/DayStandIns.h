#pragma once
// Stand-ins for what the day's end asks of the desk and the customers: how many wait at the
// checkout, and the day's shoppers' counts.
#include <vector>

#include "core/CheckoutQueue.h"
#include "core/DayCustomers.h"

namespace cs::test {

// Customers waiting at the desk, as the desk will report them.
class QueueStandIn : public CheckoutQueue {
 public:
  int waiting = 0;
  int queueLength() const override { return waiting; }
};

// The day's shoppers as the customers will count them: each take hands over the next counts.
class ShoppersStandIn : public DayCustomers {
 public:
  std::vector<Counts> takes;
  int taken = 0;
  Counts TakeDayCounts() override {
    return taken < static_cast<int>(takes.size()) ? takes[taken++] : Counts{};
  }
};

}  // namespace cs::test
