#pragma once
// What answers a tap at the desk: a product laid out on it (scanned), the customer's cash and
// its card (taken). Each records the desk's answer, so whoever tapped learns a refusal's reason.
#include "core/IntentReply.h"
#include "customers/CheckoutDesk.h"

namespace cs {

class ProductBuy : public Component {
 public:
  Ref<CheckoutDesk> desk;
  void OnTap() override {
    if (desk) IntentReply::Record(desk->CheckProduct(gameObject()));
  }
};

class Money : public Component {
 public:
  Ref<CheckoutDesk> desk;
  void OnTap() override {
    if (desk) IntentReply::Record(desk->TapCash());
  }
};

class CreditCard : public Component {
 public:
  Ref<CheckoutDesk> desk;
  void OnTap() override {
    if (desk) IntentReply::Record(desk->TapCard());
  }
};

}  // namespace cs
