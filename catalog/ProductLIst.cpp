#include "catalog/ProductLIst.h"

#include "catalog/ProductName.h"
#include "core/ProductLabel.h"

#include "core/Money.h"
#include "core/Pref.h"
#include "core/StoredKeys.h"

namespace cs {

namespace {
// A row without a template has no name; it must not answer to the empty name.
bool Matches(const ItemList& row, const std::string& productName) {
  return row.productPrefab && row.productPrefab->name == productName;
}
}  // namespace

const ItemList* ProductLIst::Find(const std::string& productName) const {
  for (const ItemList& row : products)
    if (Matches(row, productName)) return &row;
  return nullptr;
}

std::string ProductLIst::DisplayName(const std::string& productName) const {
  // An object's name ("Oat_Flakes(Clone)") reads as its product's.
  std::string clean = CleanProductName(productName);
  const ItemList* row = Find(clean);
  return row && !row->displayName.empty() ? row->displayName : DefaultDisplayName(clean);
}

const Template* ProductLIst::GetProductPrefab(const std::string& productName) const {
  const ItemList* row = Find(productName);
  return row ? row->productPrefab : nullptr;
}

std::shared_ptr<const Sprite> ProductLIst::GetProductSprite(const std::string& productName) const {
  const ItemList* row = Find(productName);
  return row ? row->productSprite : nullptr;
}

float ProductLIst::GetProductXP(const std::string& productName) const {
  const ItemList* row = Find(productName);
  return row ? row->productXP : 0.f;
}

float ProductLIst::GetProductOriginalPrice(const std::string& productName) const {
  const ItemList* row = Find(productName);
  return row ? row->productOriginalPrice : 0.f;
}

float ProductLIst::GetProductMarketPrice(const std::string& productName) const {
  const ItemList* row = Find(productName);
  return row ? row->productMarketPrice : 0.f;
}

float ProductLIst::GetProductPickedPrice(const std::string& productName) const {
  const ItemList* row = Find(productName);
  if (!row) return 0.f;
  return stored::Get(stored::kPickedPrice.For(productName, row->productPickedPrice));
}

void ProductLIst::SaveProProductPickedPrice(const std::string& productName, float value) {
  // A price is kept to the cent, so steps of the price panel add up exactly.
  value = money::ToCents(value);
  // Names are unique once loaded, but a hand-built list may repeat one; every copy follows.
  for (ItemList& row : products) {
    if (!Matches(row, productName)) continue;
    row.productPickedPrice = value;
    stored::Set(stored::kPickedPrice.For(productName), value);
  }
}

void ProductLIst::SaveProductFloatValue(const std::string& productName, const std::string& type,
                                        float value) {
  stored::Set(stored::kProductValue.For(productName + type), value);
}

float ProductLIst::LoadProductFloatValue(const std::string& productName, const std::string& type,
                                         float defaultValue) const {
  return stored::Get(stored::kProductValue.For(productName + type, defaultValue));
}

std::string ProductLIst::PickedPriceKey(const std::string& productName) {
  return stored::kPickedPrice.For(productName).name;
}

}  // namespace cs
