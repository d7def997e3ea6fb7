/*
 * Keeps one store row's quantity in its text label, with no separate counter, and hands that
 * quantity to the shared StoreHandling cart on Buy.
 */
#include "catalog/ProductsBuying.h"

#include <charconv>

#include "catalog/StoreHandling.h"
#include "core/Money.h"
#include "core/SoundManager.h"

namespace cs {

namespace {
void Click() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager is not found");
}
}  // namespace

int64_t ProductsBuying::boxCents() const {
  // Eight units at 0.25 make 200 cents; the conversion to cents happens once, after multiplying,
  // so unit rounding is not multiplied by eight.
  return money::Cents(double(buyingPrice) * 8.0);
}

int ProductsBuying::quantity() const {
  if (!quantityText) return 1;
  const std::string& s = quantityText->text;
  int q = 1;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), q);
  // A missing label, text that is not a number, an overflow, 0 and negatives all read as 1.
  return ec == std::errc() && q >= 1 ? q : 1;
}

void ProductsBuying::SetQuantity(int q) {
  if (quantityText) quantityText->text = std::to_string(q);
}

Outcome ProductsBuying::PlusFunctionality() {
  SetQuantity(quantity() + 1);
  Click();
  return Outcome::Done();
}

Outcome ProductsBuying::MinusFunctionality() {
  Click();
  if (quantity() <= 1) return Refused("the quantity is at its lowest");
  SetQuantity(quantity() - 1);
  return Outcome::Done();
}

Outcome ProductsBuying::Buy() {
  if (locked()) return Refused("this product needs its licence");
  if (!StoreHandling::instance) return Refused("there is no store panel");
  Click();
  // Asked before Add, which creates the line and would make the answer always false.
  bool first = !StoreHandling::instance->cart().Find(productName);
  Outcome added = StoreHandling::instance->Add(*this, quantity());
  if (!added) return added;
  SetQuantity(1);
  if (first && buyButton) {
    buyButton->interactable = false;
    Invoke("Enabler", kAddRest, [this] { Enabler(); });
  }
  return added;
}

void ProductsBuying::Enabler() {
  if (buyButton) buyButton->interactable = true;
}

}  // namespace cs
