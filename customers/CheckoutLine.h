#pragma once
// The queue at the checkout desk: shoppers who are done join it at the back and each walks to the
// queue place of its position. The desk's eight places are scene data; a longer queue goes on
// behind the last place, one step further each, so no shopper is ever without a place and no
// place is given to two. Whoever leaves the queue moves everyone behind it up.
#include <unordered_map>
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

  // One still walking up to its place never holds the line for good: when the shopper behind
  // it has stood at its own place for kHeldFor seconds while it has not reached its own, and
  // stands nearer to the place ahead, the two trade places. (One sent to the front came round
  // the queue's back and could not pass the one already standing at the second place: the
  // queue stood still all night and the day never ended.)
  static constexpr float kHeldFor = 5;
  void Update() override;

 private:
  std::unordered_map<const NpcCustomer*, float> heldBehind_;
};

}  // namespace cs
