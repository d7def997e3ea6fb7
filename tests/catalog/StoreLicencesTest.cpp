// Licences and services: bought once with at least their price, from their card's level; what a
// licence unlocks; the top-up tab when money is short; the cashier service taken into use once,
// whether bought or found owned when the panel closes.
#include <gmock/gmock.h>

#include "StoreScene.h"
#include "catalog/StoreLicences.h"

#include <algorithm>

namespace cs::test {
namespace {

using StoreLicencesTest = StoreScene;

// Unlike the cart, a licence can be bought with exactly its price: 36 pays for a 36 licence and
// leaves 0. OwnLicense also refreshes the rows and cards itself, since the lock and the buy
// control are gone without another CheckLicense.
TEST_F(StoreLicencesTest, ALicenceBoughtWithExactlyItsPriceLeavesNothingAndUnlocksItsRows) {
  SetMoney(36);
  licences->CheckLicense();
  ASSERT_TRUE(oats->locked());
  EXPECT_EQ(Reason(licences->OwnLicense(1)), "");
  EXPECT_FLOAT_EQ(Money(), 0.f);
  EXPECT_FLOAT_EQ(Spent(), 36.f);
  EXPECT_EQ(SettingsStore::GetInt("license1"), 1);
  EXPECT_FALSE(oats->locked());
  EXPECT_FALSE(licences->licenses[0].buy->activeSelf());
  EXPECT_EQ(Add(*oats, 1), "");
  // A second press costs nothing.
  SetMoney(100);
  // The money is raised to 100 first, so it is ownership and not an empty purse that stops the
  // second purchase.
  EXPECT_EQ(Reason(licences->OwnLicense(1)), "the licence is owned already");
  EXPECT_FLOAT_EQ(Money(), 100.f);
  EXPECT_FLOAT_EQ(Spent(), 36.f);
}

// Each case fails for one reason and satisfies the other conditions. The level in a reason is one
// above the stored threshold: licence 2 needs a stored level of 3 and says 4, service 1 needs 5
// and says 6. That is why "service short" gets past the level check at 5 and fails on money, with
// 99.99 against a price of 100.
TEST_F(StoreLicencesTest, PurchasesThatCannotGoAheadTakeNothing) {
  struct Case {
    const char* what;
    int level;
    float money;
    bool service;
    int number;
    const char* reason;
  };
  for (Case c : {Case{"below the card's level", 2, 1000, false, 2, "the licence opens at level 4"},
                 Case{"one cent short", 0, 35.99f, false, 1, "not enough money"},
                 Case{"no such licence", 9, 1000, false, 3, "there is no licence 3"},
                 Case{"service below its level", 4, 1000, true, 1, "the service opens at level 6"},
                 Case{"service short", 5, 99.99f, true, 1, "not enough money"},
                 Case{"no such service", 9, 1000, true, 3, "there is no service 3"}}) {
    SCOPED_TRACE(c.what);
    SettingsStore::SetInt("_level", c.level);
    SetMoney(c.money);
    // Puts the store back on its first tab, because a case that ran short of money leaves the
    // top-up tab open and would spoil the check of the next one.
    store->PanelOpening(0);
    Outcome o = c.service ? licences->OwnService(c.number) : licences->OwnLicense(c.number);
    EXPECT_EQ(Reason(o), c.reason);
    EXPECT_FLOAT_EQ(Money(), c.money);
    EXPECT_FLOAT_EQ(Spent(), 0.f);
    EXPECT_EQ(store->currentTab() == StoreHandling::kTopUpTab,
              std::string(c.reason) == "not enough money")
        << "short of money, the top-up tab opens";
  }
  // The sum is 0 only if no refused purchase was recorded as owned, as the stored marks are 0 or
  // 1.
  EXPECT_EQ(SettingsStore::GetInt("license1") + SettingsStore::GetInt("license2") +
                SettingsStore::GetInt("_service1"),
            0);
}

// Service 2 costs 400 and its threshold is 10, so level 12 and 1000 in money leave ownership as
// the only obstacle to the second purchase, which they could otherwise pay for.
TEST_F(StoreLicencesTest, AnOwnedServiceIsNotSoldAgain) {
  SettingsStore::SetInt("_level", 12);
  SetMoney(1000);
  EXPECT_EQ(Reason(licences->OwnService(2)), "");
  EXPECT_FLOAT_EQ(Money(), 600.f);
  EXPECT_FALSE(licences->serviceButtons[1].buy->activeSelf());
  EXPECT_EQ(Reason(licences->OwnService(2)), "the service is owned already");
  EXPECT_FLOAT_EQ(Money(), 600.f);
  EXPECT_FLOAT_EQ(Spent(), 400.f);
}

// At level 7 the purchase itself raises CashierServiceTaken and stores ownCashier. Closing the
// panel looks at the same service again, so the count must stay at 1 or the cashier would be taken
// on twice.
TEST_F(StoreLicencesTest, TheCashierServiceIsTakenIntoUseOnceWhenBoughtAboveLevelFive) {
  SettingsStore::SetInt("_level", 7);
  SetMoney(1000);
  EXPECT_EQ(Reason(licences->OwnService(1)), "");
  EXPECT_EQ(cashierTaken, 1);
  EXPECT_EQ(SettingsStore::GetInt("ownCashier"), 1);
  store->OnClose();
  EXPECT_EQ(cashierTaken, 1) << "a cashier already in use is left alone";
}

// Level 5 is enough to buy the service but not to use it, which takes a level above 5. The
// purchase and the first close therefore leave the count at 0, the close at level 6 raises it to
// 1, and the last close finds the cashier in use.
TEST_F(StoreLicencesTest, ClosingThePanelTakesAnOwnedCashierServiceIntoUse) {
  // Bought at level 5 (its card's level), so not in use yet; the next level makes it due.
  SettingsStore::SetInt("_level", 5);
  SetMoney(1000);
  ASSERT_EQ(Reason(licences->OwnService(1)), "");
  EXPECT_EQ(cashierTaken, 0);
  store->OnClose();
  EXPECT_EQ(cashierTaken, 0);
  SettingsStore::SetInt("_level", 6);
  store->OnClose();
  EXPECT_EQ(cashierTaken, 1);
  EXPECT_EQ(SettingsStore::GetInt("ownCashier"), 1);
  store->OnClose();
  EXPECT_EQ(cashierTaken, 1);
}

// A level equal to the threshold opens a card: the second licence needs 3 and is open at 3, while
// the second service needs 10 and keeps both its lock and its cover. The buy control depends on
// ownership, so the owned first licence has lost it. One CheckLicense call refreshes licence and
// service cards alike.
TEST_F(StoreLicencesTest, CardsShowTheirLevelLockUntilTheLevelAndTheirBuyControlUntilOwned) {
  SettingsStore::SetInt("_level", 3);
  SettingsStore::SetInt("license1", 1);
  licences->CheckLicense();
  const StoreCard& first = licences->licenses[0];
  const StoreCard& second = licences->licenses[1];
  EXPECT_FALSE(first.buy->activeSelf());
  EXPECT_FALSE(first.levelLock->activeSelf());
  EXPECT_TRUE(second.buy->activeSelf());
  EXPECT_FALSE(second.levelLock->activeSelf());
  EXPECT_FALSE(second.cover->activeSelf());
  const StoreCard& expansion = licences->serviceButtons[1];
  EXPECT_TRUE(expansion.levelLock->activeSelf());
  EXPECT_TRUE(expansion.cover->activeSelf());
}

// Product rows go to licences by position, three to each, and the last takes five: licence n
// starts at row 3(n - 1), so licence 5 has rows 12 to 14 and licence 7 has 18 to 22. Furniture row
// 0 belongs to licence 3, row 1 to licence 5, and rows 2 and 3 to licence 6. Reordering either
// list would hand rows to the wrong licence.
TEST_F(StoreLicencesTest, EachLicenceUnlocksItsProductRowsAndItsFurnitureRows) {
  Transform& root = GameObject::Create("rows").transform();
  std::vector<Ref<ProductsBuying>> products, furniture;
  for (int i = 0; i < 23; ++i)
    products.emplace_back(MakeRow(root, "P" + std::to_string(i), 1, false, true));
  for (int i = 0; i < 4; ++i)
    furniture.emplace_back(MakeRow(root, "F" + std::to_string(i), 1, true, true));
  licences->licenseProducts = products;
  licences->furniture = furniture;
  // The scene has two licence cards. Seven cards and seven levels of 0 give each licence number
  // used here its own entry.
  licences->licenses.resize(7);
  licences->licenseValue.assign(7, 0);
  struct Case {
    int licence;
    std::vector<int> productRows;
    std::vector<int> furnitureRows;
  };
  for (const Case& c : {Case{1, {0, 1, 2}, {}}, Case{3, {6, 7, 8}, {0}}, Case{5, {12, 13, 14}, {1}},
                        Case{6, {15, 16, 17}, {2, 3}}, Case{7, {18, 19, 20, 21, 22}, {}}}) {
    SCOPED_TRACE(c.licence);
    // Locks and ownership are set back for each case, so that rows opened by the licence before do
    // not count for this one.
    for (auto& r : products) r->licenceLock->SetActive(true);
    for (auto& r : furniture) r->licenceLock->SetActive(true);
    for (int n = 1; n <= 7; ++n) SettingsStore::SetInt("license" + std::to_string(n), 0);
    SettingsStore::SetInt("license" + std::to_string(c.licence), 1);
    licences->CheckLicense();
    for (int i = 0; i < 23; ++i)
      EXPECT_EQ(products[i]->locked(),
                std::count(c.productRows.begin(), c.productRows.end(), i) == 0)
          << "product row " << i;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(furniture[i]->locked(),
                std::count(c.furnitureRows.begin(), c.furnitureRows.end(), i) == 0)
          << "furniture row " << i;
  }
}

// Owning the expansion and reaching level 20 are both needed, in either order. Bought at 12, it
// leaves the barricade standing until DisableBarricade runs at 20.
TEST_F(StoreLicencesTest, TheExpansionBoughtBelowLevelTwentyLiftsTheBarricadesOnlyFromThere) {
  auto& barricade = GameObject::Create("barricade");
  gm->expansion->thingsToDisable = {Ref<GameObject>(barricade)};
  SettingsStore::SetInt("_level", 12);
  SetMoney(1000);
  ASSERT_EQ(Reason(licences->OwnService(2)), "");
  EXPECT_TRUE(barricade.activeSelf());
  SettingsStore::SetInt("_level", 20);
  gm->expansion->DisableBarricade();
  EXPECT_FALSE(barricade.activeSelf());

  // Bought at 20 or later, the barricades go at once.
  SettingsStore::SetInt("_service2", 0);
  barricade.SetActive(true);
  ASSERT_EQ(Reason(licences->OwnService(2)), "");
  EXPECT_FALSE(barricade.activeSelf());
}

// The hint belongs to stored level 6 alone: it is off at 5, off again at 7 even though the service
// is still not bought, and off at 6 once it is.
TEST_F(StoreLicencesTest, TheCashierHintShowsAtLevelSixUntilTheServiceIsBought) {
  auto& hint = GameObject::Create("ownButtonHint");
  licences->ownButtonHint = Ref<GameObject>(hint);
  struct Case {
    int level;
    int service;
    bool shown;
  };
  for (Case c : {Case{5, 0, false}, Case{6, 0, true}, Case{7, 0, false}, Case{6, 1, false}}) {
    SCOPED_TRACE(c.level);
    SettingsStore::SetInt("_level", c.level);
    SettingsStore::SetInt("_service1", c.service);
    licences->CheckLicense();
    EXPECT_EQ(hint.activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace cs::test
