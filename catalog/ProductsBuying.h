#pragma once
// One row of a product tab in the computer store: the product (a box of 8) or furniture piece it
// sells, the quantity chosen, and the add-to-cart button, which rests for half a second after it
// made a new cart line so one tap cannot add twice.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Outcome.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Widgets.h"

namespace cs {

class ProductsBuying : public Component {
 public:
  static constexpr float kAddRest = 0.5f;

  const Template* product = nullptr;  // its name is the product name
  std::string productName;
  std::shared_ptr<const Sprite> icon;
  float buyingPrice = 0;  // one unit; a box, and a furniture piece, cost eight times that
  bool isFurniture = false;
  Ref<Text> quantityText;
  Ref<Button> buyButton;
  Ref<GameObject> licenceLock;  // shown while the row's licence is not owned

  int64_t boxCents() const;
  int quantity() const;
  bool locked() const { return licenceLock && licenceLock->activeSelf(); }

  Outcome PlusFunctionality();
  Outcome MinusFunctionality();
  // Adds the chosen quantity to the store's cart and sets the quantity back to 1.
  Outcome Buy();
  void Enabler();

 private:
  void SetQuantity(int q);
};

}  // namespace cs
