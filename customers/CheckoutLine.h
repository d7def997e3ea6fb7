#pragma once
// The queue at the checkout desk: shoppers who are done join it at the back and each walks to the
// queue place of its position. The desk's eight places are scene data; a longer queue goes on
// behind the last place, one step further each, so no shopper is ever without a place and no
// place is given to two. Whoever leaves the queue moves everyone behind it up.
#include <vector>

#include "core/CheckoutQueue.h"
#include "platform/scene/GameObject.h"

namespace cs {

class NpcCustomer;

class CheckoutLine : public CheckoutQueue {
 public:
  // Behind the last place when the desk has only one.
  static constexpr float kFallbackStep = 0.9f;

  std::vector<Ref<NpcCustomer>> customersDesk;  // front first
  std::vector<Ref<Transform>> customerPlaceHolderDesk;

  void Awake() override { instance = Ref<CheckoutQueue>(this); }
  int queueLength() const override { return static_cast<int>(customersDesk.size()); }

  // Joins at the back (once).
  void AddCustomerToCashier(NpcCustomer& c);
  // Each queued shopper that is checking out is sent to the place of its position.
  void UpdateCustomerPosition();
  // Takes a shopper out of the queue and moves the rest up; false when it was not queued.
  bool Remove(const NpcCustomer& c);
  bool Contains(const NpcCustomer& c) const;
  // Where queue position i stands.
  Vector3 PlaceFor(size_t i) const;
};

}  // namespace cs
