/*
 * Keeps the checkout queue in order and turns each shopper's index into a spot on the floor.
 * Joining only appends; a walking target is given when UpdateCustomerPosition runs, which Remove
 * does itself once the gap is closed. Update handles the case where a shopper still walking blocks
 * a better-placed one behind it, by swapping the two and sending both to their new places.
 */
#include "customers/CheckoutLine.h"

#include <algorithm>
#include <cmath>

#include "customers/NpcCustomer.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void CheckoutLine::AddCustomerToCashier(NpcCustomer& c) {
  if (!Contains(c)) customersDesk.emplace_back(c);
}

bool CheckoutLine::Contains(const NpcCustomer& c) const {
  return std::any_of(customersDesk.begin(), customersDesk.end(),
                     [&](const Ref<NpcCustomer>& q) { return q.get() == &c; });
}

bool CheckoutLine::Remove(const NpcCustomer& c) {
  auto it = std::find_if(customersDesk.begin(), customersDesk.end(),
                         [&](const Ref<NpcCustomer>& q) { return q.get() == &c; });
  if (it == customersDesk.end()) return false;
  customersDesk.erase(it);
  UpdateCustomerPosition();
  return true;
}

void CheckoutLine::UpdateCustomerPosition() {
  // A customer pooled without passing here would hold the queue: the lost are dropped first.
  std::erase_if(customersDesk, [](const Ref<NpcCustomer>& q) { return !q; });
  for (size_t i = 0; i < customersDesk.size(); ++i) {
    // Dereferencing is safe only because the empty refs were erased above; a shopper in another
    // state keeps its index, so its place stays free.
    NpcCustomer& c = *customersDesk[i];
    if (c.customerState == CustomerState::CheckOut) c.SetTargetPos(PlaceFor(i));
  }
}

void CheckoutLine::Update() {
  auto distance = [](const NpcCustomer& c, Vector3 to) {
    Vector3 p = c.transform().position();
    return std::hypot(p.x - to.x, p.z - to.z);
  };
  // Rebuilt every frame: a pair that fails the test once drops out, so the wait must be unbroken
  // and departed shoppers leave no stale key.
  std::unordered_map<const NpcCustomer*, float> held;
  for (size_t i = 0; i + 1 < customersDesk.size(); ++i) {
    NpcCustomer* ahead = customersDesk[i].get();
    NpcCustomer* behind = customersDesk[i + 1].get();
    if (!ahead || !behind || ahead->customerState != CustomerState::CheckOut ||
        behind->customerState != CustomerState::CheckOut || ahead->IsArrived() ||
        !behind->IsArrived() || distance(*behind, PlaceFor(i)) >= distance(*ahead, PlaceFor(i)))
      continue;
    auto was = heldBehind_.find(behind);
    float waited = (was == heldBehind_.end() ? 0.f : was->second) + Time::deltaTime();
    if (waited < kHeldFor) {
      held[behind] = waited;
      continue;
    }
    std::swap(customersDesk[i], customersDesk[i + 1]);
    behind->SetTargetPos(PlaceFor(i));
    ahead->SetTargetPos(PlaceFor(i + 1));
    // Without the skip, the same shopper could be moved back twice in one frame.
    ++i;  // the one moved back waits its turn
  }
  heldBehind_ = std::move(held);
}

Vector3 CheckoutLine::PlaceFor(size_t i) const {
  const auto& places = customerPlaceHolderDesk;
  if (places.empty()) return transform().position();
  if (i < places.size()) return places[i]->position();
  Vector3 last = places.back()->position();
  Vector3 step = places.size() >= 2 ? last - places[places.size() - 2]->position()
                                    : Vector3{0, 0, kFallbackStep};
  // With places at z 0 and 1, index 3 gets 1 + 1 * (3 - 1) = 3.
  return last + step * static_cast<float>(i - (places.size() - 1));
}

}  // namespace cs
