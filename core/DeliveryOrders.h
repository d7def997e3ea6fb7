#pragma once
// Paid orders handed to the deliveries. The computer store's cart sits in a lower layer than the
// floor that receives the boxes and furniture, so it asks through this: what it needs, not who
// provides it. The deliveries answer; with none in the scene, nothing can be ordered.
#include <functional>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/scene/Component.h"
#include "platform/scene/Templates.h"

namespace cs {

struct OrderLine {
  const Template* item = nullptr;  // a product (a box of it) or a furniture piece
  bool furniture = false;
  int count = 0;
};

class DeliveryOrders : public Component {
 public:
  static inline Ref<DeliveryOrders> instance;

  // Queues every unit of a paid order (boxes before furniture), records it in the world file in
  // one write, and shows a waiting line for each. Refused (and nothing queued, nothing paid)
  // when an item is missing or a piece has no delivery point. `pay` runs once the order is
  // accepted and before its records are written: the money is taken first and commits with them.
  virtual Outcome Order(const std::vector<OrderLine>& lines, const std::function<void()>& pay) = 0;
  static Outcome Place(const std::vector<OrderLine>& lines, const std::function<void()>& pay = {}) {
    if (!instance) return Refused("this store takes no deliveries");
    return instance->Order(lines, pay);
  }
};

}  // namespace cs
