// Products shoppers took and have not paid for stay the player's: their level counts them in
// what it saves (within its slots, while it is empty or holds their line), the rest are kept
// beside the levels and come back as a box at the delivery point; a visit that ends unpaid puts
// each back on its level or into a recorded box. And a replace of the world file that a run did
// not finish is finished at the next start.
#include <gmock/gmock.h>

#include "StoreFixture.h"
#include "floor/LentStock.h"
#include "floor/ShelfKeys.h"
#include "floor/StoreShelves.h"
#include "floor/WorldSaves.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

class Lent : public Store {
 protected:
  Lent() { AfterTheTutorial(); }

  InteractableObjects& Level() {
    if (!rack) {
      rack = &Instantiate(*Templates::Find("Rack"), Vector3{-3, 0, 2});
      gm->shelves->AddtoShelves(rack);
    }
    return *rack->GetComponent<ShelfManager>()->shelfList.front();
  }
  static int SavedCount(InteractableObjects& level) {
    return SettingsStore::GetInt(
        ShelfKeyBase(level.gameObject().name(), level.transform().position()) + "Count", -1);
  }
  static std::string SavedLine(InteractableObjects& level) {
    return SettingsStore::GetString(
        ShelfKeyBase(level.gameObject().name(), level.transform().position()) + "product");
  }
  // `n` products of `product` taken from the level by a shopper (stocked first, then lent).
  std::vector<LentProduct> Take(InteractableObjects& level, const char* product, int n) {
    std::vector<LentProduct> taken;
    for (int i = 0; i < n; ++i) {
      GameObject& p = Instantiate(*Templates::Find(product), &level.transform());
      p.SetName(product);
      level.productPlacedShelf.emplace_back(p);
      level.Lend(Ref<GameObject>(p));
      taken.push_back({Ref<GameObject>(p), Ref<InteractableObjects>(level)});
    }
    return taken;
  }

  GameObject* rack = nullptr;
};

TEST_F(Lent, ALevelSavesWhatItHoldsAndWhatShoppersHoldOfItsLineWithinItsSlots) {
  struct Case {
    const char* what;
    const char* onProduct;
    int onLevel;
    int lentMilk;
    int lentSoap;       // taken before the Milk
    const char* named;  // the line the level last saved
    int count;
    const char* line;
    const char* held;
  };
  // The level has 4 slots.
  for (Case c :
       {Case{"some taken", "Milk", 1, 2, 0, "", 3, "Milk", ""},
        Case{"all taken", "Milk", 0, 3, 0, "", 3, "Milk", ""},
        Case{"restocked to full", "Milk", 4, 2, 0, "", 4, "Milk", "2 Milk\n"},
        Case{"restocked with another line", "Soap", 2, 2, 0, "", 2, "Soap", "2 Milk\n"},
        Case{"emptied of two lines", "Milk", 0, 1, 2, "Milk", 1, "Milk", "2 Soap\n"},
        Case{"emptied of two lines, naming neither", "Milk", 0, 1, 2, "", 2, "Soap", "1 Milk\n"}}) {
    Open();
    InteractableObjects& level = Level();
    if (*c.named)
      SettingsStore::SetString(
          ShelfKeyBase(level.gameObject().name(), level.transform().position()) + "product",
          c.named);
    Take(level, "Soap", c.lentSoap);
    Take(level, "Milk", c.lentMilk);
    Stock(level, c.onProduct, c.onLevel);
    level.SaveProducts();
    EXPECT_EQ(SavedCount(level), c.count) << c.what;
    EXPECT_EQ(SavedLine(level), c.line) << c.what;
    EXPECT_EQ(SettingsStore::GetString("heldStock"), c.held) << c.what;
    rt.DestroyAll();
    rack = nullptr;
    SettingsStore::DeleteAll();
    AfterTheTutorial();
  }
}

TEST_F(Lent, AProductWhoseLevelHoldsAnotherLineGoesIntoARecordedBoxThatARestartBringsBack) {
  Open();
  InteractableObjects& level = Level();
  std::vector<LentProduct> taken = Take(level, "Milk", 2);
  // Restocked with Soap while the shopper held the Milk: the level can no longer count it.
  Stock(level, "Soap", 3);
  level.SaveProducts();
  EXPECT_EQ(SettingsStore::GetString("heldStock"), "2 Milk\n");

  ReturnLentStock(taken);
  EXPECT_EQ(level.productPlacedShelf.size(), 3u);
  EXPECT_FALSE(SettingsStore::HasKey("heldStock"));
  InteractableObjects* box = BoxAt(kDeliveryPoint);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->productPlacedBox.size(), 2u);
  EXPECT_EQ(box->productPlacedBox.front(), taken.front().product);
  std::optional<GameData> saved = SavedWorld();
  ASSERT_TRUE(saved);
  EXPECT_THAT(saved->instantiatedObjects, ElementsAre(Entry("Milk", kDeliveryPoint, 2)));

  Restart();
  RunFor(3);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().front()->productPlacedBox.size(), 2u);
}

TEST_F(Lent, HeldProductsNoLevelCountedComeBackOnceAsBoxesAtTheDeliveryPoint) {
  // Eleven do not go into one box of eight.
  SettingsStore::SetString("heldStock", "11 Milk\n1 Soap\n");
  Open();
  RunFor(4);
  EXPECT_FALSE(SettingsStore::HasKey("heldStock"));
  std::vector<int> milk, soap;
  for (InteractableObjects* b : Boxes()) {
    EXPECT_LT(Vector3::Distance(b->transform().position(), kDeliveryPoint), 1e-4f);
    auto& into = b->productPlacedBox.front()->name() == "Milk" ? milk : soap;
    into.push_back(static_cast<int>(b->productPlacedBox.size()));
  }
  EXPECT_THAT(milk, ::testing::UnorderedElementsAre(8, 3));
  EXPECT_THAT(soap, ElementsAre(1));

  Restart();
  RunFor(4);
  EXPECT_EQ(Boxes().size(), 3u) << "brought back once";
}

TEST_F(Lent, AReplaceOfTheWorldFileARunDidNotFinishIsFinishedAtTheNextStart) {
  GameData before, after;
  before.instantiatedObjects.push_back(Entry("Milk", {1, 0, 1}, 4));
  after.instantiatedObjects.push_back(Entry("Milk", {1, 0, 1}, 4));
  after.instantiatedObjects.push_back(Entry("Soap", {2, 0, 2}, 6));
  // Stopped after the settings committed the new text, before the file was replaced.
  WriteWorld(before);
  SettingsStore::SetString("pendingGameData", WriteGameData(after));
  Open();
  RunFor(3);
  EXPECT_EQ(SavedWorld(), after);
  EXPECT_FALSE(SettingsStore::HasKey("pendingGameData"));
  EXPECT_EQ(Boxes().size(), 2u);

  // Stopped after the file was replaced, before the key went: nothing is doubled.
  SettingsStore::SetString("pendingGameData", WriteGameData(after));
  Restart();
  RunFor(3);
  EXPECT_EQ(SavedWorld(), after);
  EXPECT_EQ(Boxes().size(), 2u);

  // What cannot be read is left alone.
  SettingsStore::SetString("pendingGameData", "{\"instantiatedObjects\":[");
  Restart();
  RunFor(3);
  EXPECT_EQ(SavedWorld(), after);
  EXPECT_FALSE(SettingsStore::HasKey("pendingGameData"));
}

}  // namespace
}  // namespace cs::test
