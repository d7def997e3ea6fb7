#pragma once
// One row of the product catalog: everything the store knows about a product it can stock.
#include <memory>
#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Widgets.h"

namespace cs {

// How a product's icon and shelf model are drawn: a silhouette keyword ("box", "bottle", "can",
// "jar", "bag", "carton", "tube", "ball", "shirt", "trousers") in two flat colours, the body and
// the label or trim. The shelf model is a pack of its `kind` ("bottle", "can", "carton", "jar",
// "packet", "box", "loaf", "fruit", "tray", "tube", "folded") wearing a printed label: the
// product's name on a band of `band` colour and its maker's mark.
struct ProductLook {
  std::string shape;
  Color primary = Color::white();
  Color secondary = Color::white();
  std::string kind;
  Color band = Color::white();
  std::string maker;
};

struct ItemList {
  // The product as placed in boxes and on shelves; its name is the product name.
  const Template* productPrefab = nullptr;
  // Icon for panels and price tags.
  std::shared_ptr<const Sprite> productSprite;
  float productOriginalPrice = 0;  // buying price of one unit at the computer store
  float productMarketPrice = 0;    // what judging customers compare the selling price with
  float productPickedPrice = 0;    // selling price until the player stores one
  float productXP = 0;             // experience per unit sold

  // Clothing goes on the clothing shelf and is folded by the customer who takes it.
  bool clothing = false;
  ProductLook look;
  // The licence that unlocks the product at the computer store; 0 for the starter range that
  // can be ordered from the first day.
  int licence = 0;
  // What a player reads for it (the price panel, the computer store's rows and cart).
  std::string displayName;

  // The product name; empty for a row without a template, which no lookup can match.
  const std::string& name() const {
    static const std::string none;
    return productPrefab ? productPrefab->name : none;
  }
};

}  // namespace cs
