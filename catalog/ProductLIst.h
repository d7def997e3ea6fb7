#pragma once
// The product catalog and the price book. Every other subsystem asks it by product name: the
// computer store for buying prices, the price panel for all three prices, shelf tags and the
// checkout for the selling price and experience, customers for the market price.
//
// Lookups compare names exactly (case-sensitive) and never clean them: an object name still
// carrying "(Clone)" or " Ad" must go through CleanProductName first, or it reads as unknown.
// An unknown name is not an error: prices and experience read 0, templates and icons null, and
// the settings store is neither read nor written.
#include <memory>
#include <string>
#include <vector>

#include "catalog/ItemList.h"

namespace cs {

class ProductLIst {
 public:
  std::vector<ItemList> products;

  // The first row with this product name, or null.
  const ItemList* Find(const std::string& productName) const;

  // The words a player reads for the product (or a copy of it): its display name, or the
  // default form of the name for a product the list does not hold.
  std::string DisplayName(const std::string& productName) const;
  const Template* GetProductPrefab(const std::string& productName) const;
  std::shared_ptr<const Sprite> GetProductSprite(const std::string& productName) const;
  float GetProductXP(const std::string& productName) const;
  float GetProductOriginalPrice(const std::string& productName) const;
  float GetProductMarketPrice(const std::string& productName) const;
  // The selling price in force: the stored one if the player ever set it, else the row's
  // default.
  float GetProductPickedPrice(const std::string& productName) const;
  // Sets the selling price, rounded to the cent, for the rest of this run (the row) and for later
  // runs (the store).
  void SaveProProductPickedPrice(const std::string& productName, float value);

  // Per-product values under the key productName + type, whether or not the product is listed.
  void SaveProductFloatValue(const std::string& productName, const std::string& type, float value);
  float LoadProductFloatValue(const std::string& productName, const std::string& type,
                              float defaultValue) const;

  // The settings key of a product's stored selling price ("Hulk_HeadPREF_PICKED_PRICE").
  static std::string PickedPriceKey(const std::string& productName);
};

}  // namespace cs
