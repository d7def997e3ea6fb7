#pragma once
// What answers a tap at the desk: a product laid out on it (scanned), the customer's cash and
// its card (taken). Each keeps the desk's answer, so whoever tapped learns a refusal's reason.
#include "core/IntentTap.h"
#include "customers/CheckoutDesk.h"

namespace cs {

class ProductBuy : public IntentTap {
 protected:
  std::optional<Outcome> Tap() override {
    if (!CheckoutDesk::instance) return std::nullopt;
    return CheckoutDesk::instance->CheckProduct(gameObject());
  }
};

class Money : public IntentTap {
 protected:
  std::optional<Outcome> Tap() override {
    if (!CheckoutDesk::instance) return std::nullopt;
    return CheckoutDesk::instance->TapCash();
  }
};

class CreditCard : public IntentTap {
 protected:
  std::optional<Outcome> Tap() override {
    if (!CheckoutDesk::instance) return std::nullopt;
    return CheckoutDesk::instance->TapCard();
  }
};

}  // namespace cs
