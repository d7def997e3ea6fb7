// Shelf stocking built alone: the aim controller, a carried box, two racks and the shelf registry
// it is wired with, and nothing else of the store. Two racks standing within half a metre of each
// other keep their levels' products under one settings key; only the level registered first may
// be stocked, and a refused product stays in the box.
#include <gmock/gmock.h>

#include <string>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

using ::testing::HasSubstr;

class StockingWithTheRegistry : public RuntimeFixture {
 protected:
  StockingWithTheRegistry() {
    DataDir::Set(dataDir.path());
    aim = &GameObject::Create("Player").AddComponent<PlayerInteract>();
    shelves = &GameObject::Create("shelves").AddComponent<StoreShelves>();
    aim->links.shelves = Ref<StoreShelves>(shelves);
    first = &Rack("RackA", {0, 0, 0});
    // Twenty centimetres beside the first: its level rounds to the same key.
    second = &Rack("RackB", {0.2f, 0, 0});
    box = &Box(3);
    Frames(1);
    aim->pickedObject = Ref<GameObject>(box->gameObject());
    EXPECT_TRUE(aim->OpenBox());
  }
  ~StockingWithTheRegistry() override { DataDir::Reset(); }

  // A rack with one level of four slots, registered in the order made.
  InteractableObjects& Rack(const char* name, Vector3 at) {
    auto& rack = GameObject::Create(name);
    rack.transform().SetPosition(at);
    auto& manager = rack.AddComponent<ShelfManager>();
    auto& level = GameObject::Create("Level0", &rack.transform());
    level.transform().SetLocalPosition({0, 1, 0});
    auto& item = level.AddComponent<InteractableObjects>();
    item.type = Type::Shelf;
    item.furnitureShelf = Ref<GameObject>(rack);
    for (int s = 0; s < 4; ++s)
      item.productsPlaceHolderShelf.emplace_back(
          GameObject::Create("slot", &level.transform()).transform());
    manager.shelfList.emplace_back(item);
    shelves->AddtoShelves(&rack);
    return item;
  }
  InteractableObjects& Box(int n) {
    auto& go = GameObject::Create("Box");
    auto& item = go.AddComponent<InteractableObjects>();
    item.type = Type::box;
    item.fillQuantity = 0;
    for (int s = 0; s < 8; ++s)
      item.productsPlaceHolderBox.emplace_back(
          GameObject::Create("slot", &go.transform()).transform());
    for (int i = 0; i < n; ++i)
      item.productPlacedBox.emplace_back(GameObject::Create("Milk", &go.transform()));
    return item;
  }
  static int SavedCount(const InteractableObjects& level) {
    return SettingsStore::GetInt(level.KeyBase() + "Count", -1);
  }

  TempDir dataDir;
  PlayerInteract* aim = nullptr;
  StoreShelves* shelves = nullptr;
  InteractableObjects* first = nullptr;
  InteractableObjects* second = nullptr;
  InteractableObjects* box = nullptr;
};

TEST_F(StockingWithTheRegistry, OnlyTheLevelRegisteredFirstIsStockedAndEachProductIsInOnePlace) {
  struct Case {
    const char* what;
    bool firstLevel;
    bool placed;
  };
  ASSERT_EQ(first->KeyBase(), second->KeyBase());
  for (const Case& c : {Case{"the level registered later", false, false},
                        Case{"the level registered first", true, true}}) {
    SCOPED_TRACE(c.what);
    InteractableObjects& level = c.firstLevel ? *first : *second;
    size_t inBox = box->productPlacedBox.size();
    Ref<GameObject> next = box->productPlacedBox.back();
    aim->newtarget = Ref<GameObject>(level.gameObject());

    Outcome placing = aim->PlaceProducts();
    EXPECT_EQ(placing.done(), c.placed) << placing.reason();
    if (!c.placed) {
      EXPECT_THAT(placing.reason(), HasSubstr("RackA"));
    }
    // The product is in the box or on the level, never both and never neither.
    bool onLevel = !level.productPlacedShelf.empty() && level.productPlacedShelf.back() == next;
    bool stillInBox = box->productPlacedBox.size() == inBox && box->productPlacedBox.back() == next;
    EXPECT_NE(onLevel, stillInBox);
    EXPECT_EQ(onLevel, c.placed);
    // The refused press writes no key; the placed product is counted under the shared key.
    EXPECT_EQ(SavedCount(level), c.placed ? 1 : -1);
  }
  EXPECT_TRUE(second->productPlacedShelf.empty());
}

TEST_F(StockingWithTheRegistry, TakenBackTheProductLeavesTheKeyAtZero) {
  aim->newtarget = Ref<GameObject>(first->gameObject());
  ASSERT_TRUE(aim->PlaceProducts());
  Ref<GameObject> placed = first->productPlacedShelf.back();

  ASSERT_TRUE(aim->TakeBackPlacedProducts());
  EXPECT_TRUE(first->productPlacedShelf.empty());
  EXPECT_EQ(box->productPlacedBox.back(), placed);
  EXPECT_EQ(box->productPlacedBox.size(), 3u);
  EXPECT_EQ(SavedCount(*first), 0);
}

}  // namespace
}  // namespace cs::test
