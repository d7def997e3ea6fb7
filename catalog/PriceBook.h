#pragma once
// The catalog as the store uses it: the product rows with their prices, icons and experience, the
// product templates, and the notice that a selling price changed so that shelf tags follow.
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Templates.h"

namespace cs {

class ProductLIst;
struct ItemList;

class PriceBook : public Component {
 public:
  static inline Ref<PriceBook> instance;

  ProductLIst* productList = nullptr;    // the catalog, shared with the HUD
  std::vector<const Template*> product;  // every product template, for restoring shelves

  // Raised when the player confirms a new selling price; shelf levels refresh their tags.
  Event<> UpdatePrice;

  void Awake() override { instance = Ref<PriceBook>(this); }

  // The catalog's rows, for the catalog the scene was built with.
  void UseCatalog(ProductLIst& catalog);
  // The selling price the checkout charges and the experience per unit; 0 for an unknown product
  // or when no catalog is set.
  float GetProductPrice(const std::string& productName) const;
  float GetProductXP(const std::string& productName) const;
  // The row of a product (by its clean name), or null.
  const ItemList* Find(const std::string& productName) const;
  // The first product template of that name, or null.
  const Template* ProductTemplate(const std::string& name) const;

  // The same questions of the scene's price book, when there is one.
  static const ItemList* Row(const std::string& productName);
  static bool IsClothing(const std::string& productName);
  static ProductLIst* Catalog() { return instance ? instance->productList : nullptr; }
};

}  // namespace cs
