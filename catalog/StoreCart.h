#pragma once
// The computer store's cart: one line per product, in the order the lines were made, each with
// the units ordered and their amount in whole cents. Amounts never pass through floats, so a long
// cart sums to exactly what its lines show.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DeliveryOrders.h"

namespace cs {

struct CartLine {
  std::string product;  // the row's product name; a line is found by it
  const Template* item = nullptr;
  bool furniture = false;
  int units = 0;      // boxes or furniture pieces
  int64_t cents = 0;  // what the units cost
  // The count the line shows: the pieces in its boxes, or the furniture pieces.
  int shownCount() const { return furniture ? units : units * kPiecesPerBox; }

  static constexpr int kPiecesPerBox = 8;
};

class StoreCart {
 public:
  // Adds `quantity` units at `unitCents` each to the product's line, making the line when the
  // product has none yet. True when a new line was made.
  bool Add(const std::string& product, const Template* item, bool furniture, int64_t unitCents,
           int quantity);
  // Drops the most recently made line with all its units; false on an empty cart.
  bool RemoveLast();
  void Clear() { lines_.clear(); }

  int64_t TotalCents() const;
  bool empty() const { return lines_.empty(); }
  const std::vector<CartLine>& lines() const { return lines_; }
  const CartLine* Find(const std::string& product) const;
  // What the deliveries are handed: one order line per cart line.
  std::vector<OrderLine> Order() const;

 private:
  std::vector<CartLine> lines_;
};

}  // namespace cs
