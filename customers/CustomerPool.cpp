#include "customers/CustomerPool.h"

#include "platform/runtime/Runtime.h"

namespace cs {

void CustomerPool::SetStayLimit(int storedLevel) {
  customerEnableTime = storedLevel < kLongerStayLevel ? kStayLimit : kStayLimitFromLevel20;
}

void CustomerPool::TimerDelay(const std::function<void()>& act) {
  if (timer <= delayTimeToGenerateCustomer) {
    timer += Time::deltaTime();
  } else {
    timer = 0;
    act();
  }
}

int CustomerPool::activeCustomerCount() const {
  int n = 0;
  for (auto& c : customers) n += c && c->activeInHierarchy() ? 1 : 0;
  return n;
}

}  // namespace cs
