/*
 * Collects order lines by product name and keeps their amounts in integer cents, ready to be
 * totalled and handed to delivery.
 */
#include "catalog/StoreCart.h"

#include <algorithm>

namespace cs {

bool StoreCart::Add(const std::string& product, const Template* item, bool furniture,
                    int64_t unitCents, int quantity) {
  auto it = std::find_if(lines_.begin(), lines_.end(),
                         [&](const CartLine& l) { return l.product == product; });
  bool made = it == lines_.end();
  if (made) {
    // A new line starts at zero so that first and repeated additions share the sums below: 2 units
    // and then 1 at 200 cents give 3 units and 600 cents.
    lines_.push_back({product, item, furniture, 0, 0});
    // push_back may move the storage, so the iterator is taken afresh.
    it = lines_.end() - 1;
  }
  it->units += quantity;
  it->cents += unitCents * quantity;
  return made;
}

bool StoreCart::RemoveLast() {
  if (lines_.empty()) return false;
  lines_.pop_back();
  return true;
}

int64_t StoreCart::TotalCents() const {
  int64_t total = 0;
  for (const CartLine& l : lines_) total += l.cents;
  return total;
}

const CartLine* StoreCart::Find(const std::string& product) const {
  for (const CartLine& l : lines_)
    if (l.product == product) return &l;
  return nullptr;
}

std::vector<OrderLine> StoreCart::Order() const {
  std::vector<OrderLine> order;
  order.reserve(lines_.size());
  for (const CartLine& l : lines_) order.push_back({l.item, l.furniture, l.units});
  return order;
}

}  // namespace cs
