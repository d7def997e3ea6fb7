#pragma once
// What answers a tap at the desk: a product laid out on it (scanned), the customer's cash and
// its card (taken). Each keeps the desk's answer, so whoever tapped learns a refusal's reason.
#include "core/IntentTap.h"
#include "customers/CheckoutDesk.h"

namespace cs {

class ProductBuy : public IntentTap {
 public:
  Ref<CheckoutDesk> desk;

 protected:
  std::optional<Outcome> Tap() override {
    if (!desk) return std::nullopt;
    return desk->CheckProduct(gameObject());
  }
};

class Money : public IntentTap {
 public:
  Ref<CheckoutDesk> desk;

 protected:
  std::optional<Outcome> Tap() override {
    if (!desk) return std::nullopt;
    return desk->TapCash();
  }
};

class CreditCard : public IntentTap {
 public:
  Ref<CheckoutDesk> desk;

 protected:
  std::optional<Outcome> Tap() override {
    if (!desk) return std::nullopt;
    return desk->TapCard();
  }
};

}  // namespace cs
