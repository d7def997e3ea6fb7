// The computer store's cart: lines by product, amounts and totals in whole cents, the pay rule
// (strictly more money than the total), what the deliveries are handed, and refusals that leave
// money and cart as they were.
#include <gmock/gmock.h>

#include "StoreScene.h"
#include "catalog/StoreCart.h"
#include "core/Money.h"

namespace cs::test {
namespace {

using StoreCartTest = StoreScene;

// Add puts the quantity in the row's text and presses Buy. One box of Hulk_Head is 8 units at
// 1.50, so 12.00 or 1200 cents: three boxes make 3600 cents and show 24 units, and two more bring
// the same line to 6000 cents and 40 units. The Rack costs 25 times 8, so 200, which takes the
// total from 60 to 260.
TEST_F(StoreCartTest, LinesShowTheirAmountAndCountAndTheTotalFollows) {
  EXPECT_EQ(Add(*hulk, 3), "");
  ASSERT_EQ(store->cart().lines().size(), 1u);
  EXPECT_EQ(store->cart().lines()[0].cents, 3600);
  EXPECT_EQ(store->cart().lines()[0].shownCount(), 24);
  EXPECT_EQ(Total(), "36$");
  // The helper wrote "3" here before pressing Buy, so reading "1" proves that a successful add
  // resets the quantity.
  EXPECT_EQ(hulk->quantityText->text, "1");
  // The same product again: no new line, the amounts grow.
  EXPECT_EQ(Add(*hulk, 2), "");
  ASSERT_EQ(store->cart().lines().size(), 1u);
  EXPECT_EQ(store->cart().lines()[0].cents, 6000);
  EXPECT_EQ(store->cart().lines()[0].shownCount(), 40);
  EXPECT_EQ(Add(*rack, 1), "");
  ASSERT_EQ(store->cart().lines().size(), 2u);
  EXPECT_EQ(store->cart().lines()[1].shownCount(), 1) << "a furniture line counts pieces";
  EXPECT_EQ(Total(), "260$");
}

// Uses a cart of its own, because the scene's rows have fixed prices. The price of a box is turned
// into cents before it is added, so float error cannot pile up over many adds. The conversion has
// to round: 1.15f times 8 lies just under 9.20, and cutting it off would give 919 cents, so 11947
// instead of 11960 after 13 adds.
TEST_F(StoreCartTest, AmountsAddUpInWholeCentsWhateverTheUnitPrice) {
  struct Case {
    float unit;
    int adds;
    int64_t cents;
  };
  for (Case c :
       {Case{0.1f, 10, 800}, Case{0.3f, 7, 1680}, Case{1.15f, 13, 11960}, Case{0.01f, 100, 800}}) {
    SCOPED_TRACE(c.unit);
    StoreCart cart;
    for (int i = 0; i < c.adds; ++i) cart.Add("P", nullptr, false, money::Cents(c.unit * 8.0), 1);
    EXPECT_EQ(cart.TotalCents(), c.cents);
  }
}

// Sharing one icon would merge the two products if lines were matched by picture. The Oat_Flakes
// row starts locked, so its lock is switched off first or the second add would be refused.
TEST_F(StoreCartTest, LinesAreFoundByProductNameEvenWhenTwoProductsShareAnIcon) {
  auto icon = std::make_shared<Sprite>();
  hulk->icon = icon;
  oats->icon = icon;
  oats->licenceLock->SetActive(false);
  EXPECT_EQ(Add(*hulk, 1), "");
  EXPECT_EQ(Add(*oats, 1), "");
  ASSERT_EQ(store->cart().lines().size(), 2u);
  EXPECT_EQ(store->cart().Find("Oat_Flakes")->cents, 1600);
}

TEST_F(StoreCartTest, ATotalEqualToTheMoneyIsRefusedAndOneCentMorePaysIt) {
  struct Case {
    float money;
    const char* reason;
    float left;
  };
  for (Case c : {Case{36.f, "not enough money", 36.f}, Case{35.99f, "not enough money", 35.99f},
                 Case{36.01f, "", 0.01f}}) {
    SCOPED_TRACE(c.money);
    // The two refused cases leave their boxes in the cart, so it is cleared before the next case.
    // On the first pass the cart is empty already, and clearing it still counts as done.
    ASSERT_EQ(Reason(store->DeleteAll()), "");
    taker.orders.clear();
    SettingsStore::SetFloat("amountused", 0);
    SetMoney(c.money);
    store->notEnoughMoney->SetActive(false);
    // Three boxes of 12, added one at a time.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Add(*hulk, 1), "");
    EXPECT_EQ(Reason(store->BuyProducts()), c.reason);
    // The last case also pins down how the change is worked out. The float nearest 36.01 less 36
    // is about 0.009998, which this comparison would reject, so the remainder has to come from
    // whole cents.
    EXPECT_FLOAT_EQ(Money(), c.left);
    bool paid = *c.reason == 0;
    EXPECT_EQ(store->notEnoughMoney->activeSelf(), !paid);
    EXPECT_FLOAT_EQ(Spent(), paid ? 36.f : 0.f);
    EXPECT_EQ(taker.orders.size(), paid ? 1u : 0u);
    EXPECT_EQ(store->cart().empty(), paid) << "a refused cart stays as it was";
  }
}

// An order line carries the catalog's prefab and a count of boxes, so 3 for Hulk_Head and not the
// 24 units that the cart shows. The payment is 36 plus 200, which leaves 764 of 1000 and books 236
// as spent.
TEST_F(StoreCartTest, PayingHandsOneOrderLinePerCartLineAndEmptiesTheCart) {
  SetMoney(1000);
  ASSERT_EQ(Add(*hulk, 3), "");
  ASSERT_EQ(Add(*rack, 1), "");
  EXPECT_EQ(Reason(store->BuyProducts()), "");
  ASSERT_EQ(taker.orders.size(), 1u);
  const auto& order = taker.orders[0];
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].item, catalog.GetProductPrefab("Hulk_Head"));
  EXPECT_FALSE(order[0].furniture);
  EXPECT_EQ(order[0].count, 3);
  EXPECT_TRUE(order[1].furniture);
  EXPECT_EQ(order[1].count, 1);
  EXPECT_FLOAT_EQ(Money(), 764.f);
  EXPECT_FLOAT_EQ(Spent(), 236.f);
  EXPECT_TRUE(store->cart().empty());
  EXPECT_EQ(Total(), "0$");
}

// The deliveries are asked before money moves, so a refusal has nothing to give back. Both
// attempts use the same two boxes, first with a taker that refuses and then with no deliveries
// registered, and the cart still holds 2400 cents afterwards.
TEST_F(StoreCartTest, WhatTheDeliveriesRefuseIsNotPaidFor) {
  SetMoney(1000);
  ASSERT_EQ(Add(*hulk, 2), "");
  taker.refusal = "no delivery point is free";
  EXPECT_EQ(Reason(store->BuyProducts()), "no delivery point is free");
  DeliveryOrders::instance = {};
  EXPECT_EQ(Reason(store->BuyProducts()), "this store takes no deliveries");
  EXPECT_FLOAT_EQ(Money(), 1000.f);
  EXPECT_FLOAT_EQ(Spent(), 0.f);
  EXPECT_EQ(store->cart().TotalCents(), 2400);
}

TEST_F(StoreCartTest, AnEmptyCartShowsItsPopupAndTakesNothing) {
  SetMoney(1000);
  EXPECT_EQ(Reason(store->BuyProducts()), "the cart is empty");
  EXPECT_TRUE(store->emptySlots->activeSelf());
  EXPECT_TRUE(taker.orders.empty());
  EXPECT_FLOAT_EQ(Money(), 1000.f);
}

// The newest line is the one created last, not the one added to last. The third add therefore goes
// into the older Hulk_Head line, and SubtractLast drops both racks at once, leaving two boxes for
// 24.
TEST_F(StoreCartTest, RemoveLastDropsTheNewestLineWithAllItsUnits) {
  ASSERT_EQ(Add(*hulk, 1), "");
  ASSERT_EQ(Add(*rack, 2), "");
  ASSERT_EQ(Add(*hulk, 1), "") << "adding to an older line does not make it the newest";
  EXPECT_EQ(Reason(store->SubtractLast()), "");
  ASSERT_EQ(store->cart().lines().size(), 1u);
  EXPECT_EQ(store->cart().lines()[0].product, "Hulk_Head");
  EXPECT_EQ(Total(), "24$");
  EXPECT_EQ(Reason(store->SubtractLast()), "");
  EXPECT_EQ(Reason(store->SubtractLast()), "the cart is empty");
  EXPECT_EQ(Total(), "0$");
}

// A new line disables the row's add button for a while. It is still off after 0.4 seconds and back
// on after 0.6, so the pause ends somewhere between the two.
TEST_F(StoreCartTest, QuantityStepsStopAtOneAndTheAddButtonRestsAfterANewLine) {
  EXPECT_EQ(Reason(hulk->MinusFunctionality()), "the quantity is at its lowest");
  EXPECT_EQ(hulk->quantityText->text, "1");
  for (int i = 0; i < 60; ++i) ASSERT_EQ(Reason(hulk->PlusFunctionality()), "");
  EXPECT_EQ(hulk->quantityText->text, "61") << "no upper limit";
  EXPECT_EQ(Reason(hulk->Buy()), "");
  EXPECT_FALSE(hulk->buyButton->interactable);
  RunFor(0.4);
  EXPECT_FALSE(hulk->buyButton->interactable);
  RunFor(0.2);
  EXPECT_TRUE(hulk->buyButton->interactable);
}

// At stored level 6 the first opening from the basket lands on kBasketTab and the next one on tab
// 0, so the detour happens once and is remembered after the panel closes. Setting fromUpper sends
// OpenStorePanel to kTopUpTab instead.
TEST_F(StoreCartTest, ThePanelOpensOnTheLicencesOnceFromTheBasketAtLevelSix) {
  SettingsStore::SetInt("_level", 6);
  EXPECT_EQ(Reason(store->OpenFromBasket()), "");
  EXPECT_EQ(store->currentTab(), size_t(StoreHandling::kBasketTab));
  store->OnClose();
  EXPECT_EQ(Reason(store->OpenFromBasket()), "");
  EXPECT_EQ(store->currentTab(), 0u);
  store->OnClose();
  store->fromUpper = true;
  EXPECT_EQ(Reason(store->OpenStorePanel()), "");
  EXPECT_EQ(store->currentTab(), size_t(StoreHandling::kTopUpTab));
}

TEST_F(StoreCartTest, ALockedRowAddsNothing) {
  EXPECT_EQ(Add(*oats, 1), "this product needs its licence");
  EXPECT_TRUE(store->cart().empty());
}

}  // namespace
}  // namespace cs::test
