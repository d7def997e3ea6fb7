/*
 * Moves customers between the waiting pool and the store and keeps the day's counts. CustomersPull
 * takes them out of customersObjectPooling and sends each to a stocked shelf; CustomersPush brings
 * them back, out of the checkout queue and inactive. An object belongs in one of the two lists at
 * a time, and both calls keep it so.
 */
#include "customers/CustomerPool.h"

#include <algorithm>

#include "customers/CheckoutLine.h"
#include "customers/NpcCustomer.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void CustomerPool::SetStayLimit(int storedLevel) {
  customerEnableTime = storedLevel < kLongerStayLevel ? kStayLimit : kStayLimitFromLevel20;
}

// Calls act on the first call that finds the timer past the delay. With a delay of 1 and frames of
// 0.5 the timer reads 0.5, 1 and 1.5, and the fourth call acts and starts again from 0.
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

int CustomerPool::DrawIndex(int poolSize) {
  return Random::Range(0, poolSize - 1);
}

// Sends in at most one customer for each shelf unit that has stock, and stops when the pool runs
// out. A closed store, night or no spawn point brings nobody.
void CustomerPool::CustomersPull(bool storeOpen, bool day) {
  if (!storeOpen || !day || !shelves || customerSpawnPose.empty()) return;
  std::erase_if(customersObjectPooling, [](const Ref<GameObject>& c) { return !c; });
  const auto& units = shelves->shelfes;
  for (size_t u = 0; u < units.size(); ++u) {
    if (customersObjectPooling.empty()) return;
    auto* manager = units[u] ? units[u]->GetComponent<ShelfManager>() : nullptr;
    if (!manager || manager->shelfPositions.empty()) continue;
    // Stays -1 if no level has stock. With level 0 empty and level 1 stocked, the customer is sent
    // to level 1.
    int level = -1;
    for (size_t s = 0; s < manager->shelfList.size(); ++s)
      if (manager->shelfList[s] && !manager->shelfList[s]->productPlacedShelf.empty()) {
        level = static_cast<int>(s);
        break;
      }
    if (level < 0) continue;
    int i = DrawIndex(static_cast<int>(customersObjectPooling.size()));
    // A copy, because the pool entry is erased below while the object is still needed.
    Ref<GameObject> obj = customersObjectPooling[static_cast<size_t>(i)];
    auto* c = obj->GetComponent<NpcCustomer>();
    if (!c) continue;
    c->pool = Ref<CustomerPool>(this);
    c->customerState = CustomerState::Shoping;
    c->_money = 10;
    c->ResetDistination(static_cast<int>(u), level);
    const auto& spawn = customerSpawnPose[static_cast<size_t>(
        Random::Range(0, static_cast<int>(customerSpawnPose.size())))];
    obj->transform().SetPosition(spawn->position());
    customersObjectPooling.erase(customersObjectPooling.begin() + i);
    customers.push_back(obj);
    obj->SetActive(true);
  }
}

// The customer leaves the queue first, which moves those behind it up. Pushing the same one twice
// is harmless to the pool, as it is added only if absent.
void CustomerPool::CustomersPush(GameObject& customer) {
  if (auto* c = customer.GetComponent<NpcCustomer>()) {
    c->inGame = false;
    if (checkout) checkout->Remove(*c);
    c->EmptyHands();
  }
  customer.SetActive(false);
  std::erase_if(customers, [&](const Ref<GameObject>& o) { return !o || o.get() == &customer; });
  bool pooled = std::any_of(customersObjectPooling.begin(), customersObjectPooling.end(),
                            [&](const Ref<GameObject>& o) { return o.get() == &customer; });
  if (!pooled) customersObjectPooling.emplace_back(customer);
}

void CustomerPool::OnStoreClosed() {
  // A copy: leaving does not change the list, but pooling (at an exit) might.
  std::vector<Ref<GameObject>> walking = customers;
  for (auto& o : walking)
    if (auto* c = o ? o->GetComponent<NpcCustomer>() : nullptr)
      // Whoever queues stays, also the front customer whose products have all been scanned.
      if (c->boughtProducts.empty() && c->customerState == CustomerState::Shoping) c->Leave();
}

// Hands are emptied before the levels are saved, so the stored stock is what EmptyHands leaves.
void CustomerPool::OnApplicationQuit() {
  for (auto& o : customers)
    if (auto* c = o ? o->GetComponent<NpcCustomer>() : nullptr) c->EmptyHands();
  if (!shelves) return;
  for (const Ref<GameObject>& u : shelves->shelfes)
    if (auto* unit = u ? u->GetComponent<ShelfManager>() : nullptr)
      for (const auto& level : unit->shelfList)
        if (level) level->SaveProducts();
}

// Acts only on the change from open to closed, not on each step of a closed store.
void CustomerPool::Step(bool storeOpen) {
  if (wasOpen_ && !storeOpen) OnStoreClosed();
  wasOpen_ = storeOpen;
}

// Refusals are grouped by product and reason; one without a product name is not counted.
void CustomerPool::CountRefusal(const std::string& product, RefusalReason reason) {
  if (!product.empty()) ++refusals_[{product, reason}];
}

// Reading the counts also resets them, so a second call on the same day returns only what came
// after the first.
DayCustomers::Counts CustomerPool::TakeDayCounts() {
  Counts counts;
  counts.served = served_;
  served_ = 0;
  for (auto& [key, n] : refusals_) counts.refusals.push_back({key.first, key.second, n});
  refusals_.clear();
  return counts;
}

}  // namespace cs
