/*
 * Forwards price, experience and row lookups to the catalog last given to UseCatalog, while
 * template lookups search a separate list built from its rows.
 */
#include "catalog/PriceBook.h"

#include "catalog/ProductLIst.h"

namespace cs {

void PriceBook::UseCatalog(ProductLIst& catalog) {
  // Only the address is kept, so the catalog must outlive its use here.
  productList = &catalog;
  // Emptied first so that a repeated call replaces the templates instead of appending duplicates.
  product.clear();
  for (const ItemList& row : catalog.products)
    if (row.productPrefab) product.push_back(row.productPrefab);
}

float PriceBook::GetProductPrice(const std::string& productName) const {
  return productList ? productList->GetProductPickedPrice(productName) : 0.f;
}

float PriceBook::GetProductXP(const std::string& productName) const {
  return productList ? productList->GetProductXP(productName) : 0.f;
}

const ItemList* PriceBook::Find(const std::string& productName) const {
  return productList ? productList->Find(productName) : nullptr;
}

const Template* PriceBook::ProductTemplate(const std::string& name) const {
  for (const Template* t : product)
    if (t && t->name == name) return t;
  return nullptr;
}

const ItemList* PriceBook::Row(const std::string& productName) {
  return instance ? instance->Find(productName) : nullptr;
}

bool PriceBook::IsClothing(const std::string& productName) {
  const ItemList* row = Row(productName);
  // An unknown product, or no price book, counts as not clothing.
  return row && row->clothing;
}

}  // namespace cs
