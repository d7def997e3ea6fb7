// Fuzzes the reader of the product catalog ("catalog.json"). Whatever the bytes, the reader
// either accepts a catalog whose every row keeps the file's rules, with a template per product,
// or refuses with a reason naming the file, leaving the list it was given and the template
// registry as they were.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "catalog/ProductLIst.h"
#include "catalog/ProductName.h"
#include "content/CatalogData.h"
#include "platform/scene/Templates.h"

namespace {

constexpr float kUntouched = 12345.f;

bool RowKeepsTheRules(const cs::ItemList& row) {
  const float buy = row.productOriginalPrice, market = row.productMarketPrice;
  const float sell = row.productPickedPrice, xp = row.productXP;
  if (!std::isfinite(buy) || !std::isfinite(market) || !std::isfinite(sell) || !std::isfinite(xp))
    return false;
  if (!(buy > 0) || market < buy || sell < buy || sell > market || xp < 0) return false;
  if (row.licence < 0 || !row.productSprite || !row.productPrefab) return false;
  const std::string& name = row.name();
  return !name.empty() && cs::CleanProductName(name) == name &&
         cs::Templates::Find(name) == row.productPrefab;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  cs::ProductLIst list;
  list.products.emplace_back().productXP = kUntouched;
  std::string error;
  if (!cs::content::LoadCatalog(text, "catalog.json", list, &error)) {
    if (!error.starts_with("catalog.json: ")) __builtin_trap();
    if (list.products.size() != 1 || list.products[0].productXP != kUntouched) __builtin_trap();
    if (!cs::Templates::Names().empty()) __builtin_trap();
    return 0;
  }
  if (!error.empty() || list.products.empty()) __builtin_trap();
  std::set<std::string> names;
  for (const cs::ItemList& row : list.products) {
    if (!RowKeepsTheRules(row)) __builtin_trap();
    if (!names.insert(row.name()).second) __builtin_trap();
  }
  if (cs::Templates::Names().size() != names.size()) __builtin_trap();
  cs::Templates::Clear();
  return 0;
}
