#pragma once
// What a player reads for a product: the catalog's display name, which by default is the
// product's name with spaces for the underscores ("Hulk Head" for "Hulk_Head"). Keys, saves,
// the script driver and box labels keep the product's own name.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace cs {

inline std::string DefaultDisplayName(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

// A product's name to the words a player reads; empty stands for the default.
using ProductLabeller = std::function<std::string(const std::string& product)>;

inline std::string LabelOf(const ProductLabeller& labeller, const std::string& product) {
  return labeller ? labeller(product) : DefaultDisplayName(product);
}

}  // namespace cs
