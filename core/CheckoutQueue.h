#pragma once
// How many customers wait at the checkout desk. The desk answers; the day's end asks (the day
// ends only once nobody waits to pay). Without a desk nobody can be waiting.
#include "platform/scene/Component.h"

namespace cs {

class CheckoutQueue : public Component {
 public:
  static inline Ref<CheckoutQueue> instance;

  virtual int queueLength() const = 0;
  static bool Exists() { return static_cast<bool>(instance); }
  static int Length() { return instance ? instance->queueLength() : 0; }
  static bool Empty() { return Length() == 0; }
};

}  // namespace cs
