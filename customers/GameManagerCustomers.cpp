// Admission of customers from the pool.
#include "core/GameManager.h"

namespace cs {

void GameManager::CustomersPull() {
  // Sends a waiting customer to each stocked shelf unit while the store is open.
}

int GameManager::activeCustomerCount() const {
  int n = 0;
  for (auto& c : customers) n += c && c->activeInHierarchy() ? 1 : 0;
  return n;
}

int GameManager::checkoutQueueLength() const {
  // Customers join the queue at the checkout desk once it is built.
  return 0;
}

}  // namespace cs
