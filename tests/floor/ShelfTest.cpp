// Shelf levels keep their stock under position-keyed settings and rebuild it at start; new boxes
// fill themselves; the one-shelf snapshot file.
#include <gmock/gmock.h>

#include "StoreFixture.h"
#include "floor/ShelfKeys.h"
#include "platform/log/Debug.h"

namespace cs::test {
namespace {

// One row pairs a world position with the full key text expected for it. That text doubles as the
// row's printed name, so a failure shows the key that was wanted.
struct KeyCase {
  Vector3 position;
  const char* base;
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
  return os << c.base;
}

class ShelfKeyText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ShelfKeyText, RoundsEachCoordinateHalfToEvenWithTwoDecimals) {
  EXPECT_EQ(ShelfKeyBase("Shelf3", GetParam().position), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(
    , ShelfKeyText,
    ::testing::Values(KeyCase{{4.62f, 1.5f, -7.2f}, "Shelf3(5.00, 2.00, -7.00)"},
                      KeyCase{{2.5f, 3.5f, -2.5f}, "Shelf3(2.00, 4.00, -2.00)"},
                      KeyCase{{0.5f, -1.5f, 2.4999998f}, "Shelf3(0.00, -2.00, 2.00)"},
                      KeyCase{{2.5000002f, 3.4999998f, 1234567.5f},
                              "Shelf3(3.00, 3.00, 1234568.00)"},
                      // Either side of zero is the same whole number, so the same key.
                      KeyCase{{-0.4f, -0.0f, 0.4f}, "Shelf3(0.00, 0.00, 0.00)"}));

// The store is already open when a test body begins, so each test only adds its own racks. The two
// parameterised fixtures below inherit this.
class Shelves : public Store {
 protected:
  Shelves() {
    AfterTheTutorial();
    Open();
  }
  // The bounds-checked at() throws for a level the rack does not have. A negative i becomes a huge
  // index in the cast and throws too.
  InteractableObjects& Level(GameObject& rack, int i) {
    return *rack.GetComponent<ShelfManager>()->shelfList.at(static_cast<size_t>(i));
  }
};

TEST_F(Shelves, KeysFollowTheLevelsWorldPositionNotItsPlaceOnTheRack) {
  GameObject& rack = Instantiate(*Templates::Find("Rack"), {2, 0, 3.5f});
  InteractableObjects& level = Level(rack, 0);  // 0.5 above the rack: world (2, 0.5, 3.5)
  Stock(level, "Milk", 3);
  level.SaveProducts();
  // Two of the coordinates are ties: 0.5 goes to the even 0 and 3.5 to the even 4, hence (2.00,
  // 0.00, 4.00).
  EXPECT_EQ(SettingsStore::GetString("Level0(2.00, 0.00, 4.00)product"), "Milk");
  EXPECT_EQ(SettingsStore::GetInt("Level0(2.00, 0.00, 4.00)Count"), 3);
  EXPECT_EQ(level.LoaldProductName(), "Milk");
}

TEST_F(Shelves, AnEmptiedLevelSavesNoStockButKeepsNamingItsLastLine) {
  GameObject& rack = Instantiate(*Templates::Find("Rack"), {0, 0, 0});
  InteractableObjects& level = Level(rack, 1);
  Stock(level, "Soap", 2);
  level.SaveProducts();
  // The first save wrote "Soap" and 2. With the list emptied, the second must write 0 over the
  // count yet leave the product key as it was.
  level.productPlacedShelf.clear();
  level.SaveProducts();
  EXPECT_EQ(SettingsStore::GetString("Level1(0.00, 2.00, 0.00)product"), "Soap");
  EXPECT_EQ(SettingsStore::GetInt("Level1(0.00, 2.00, 0.00)Count"), 0);
}

// The saved settings are written by hand here, so a row can hold values a level would not save
// itself, such as more products than it has slots.
struct RestoreCase {
  const char* what;
  int tutsDone;
  const char* product;
  int count;
  size_t restored;
};

std::ostream& operator<<(std::ostream& os, const RestoreCase& c) {
  return os << c.what;
}

class ShelfRestore : public Shelves, public ::testing::WithParamInterface<RestoreCase> {};

// The settings must be in place before the rack is made, because the level looks them up after it
// starts. The rack stands at (4.4, 0, -7.2) and its first level 0.5 higher, which rounds to the
// key (4.00, 0.00, -7.00).
TEST_P(ShelfRestore, ALevelRebuildsItsSavedStockShortlyAfterItStarts) {
  const RestoreCase& c = GetParam();
  SettingsStore::SetInt("tutsDone", c.tutsDone);
  SettingsStore::SetString("Level0(4.00, 0.00, -7.00)product", c.product);
  SettingsStore::SetInt("Level0(4.00, 0.00, -7.00)Count", c.count);
  GameObject& rack = Instantiate(*Templates::Find("Rack"), {4.4f, 0, -7.2f});
  InteractableObjects& level = Level(rack, 0);
  // The restore is due about 1.5 seconds after the start: at 1.4 the level must still be empty,
  // and at 1.6 it must be filled.
  RunFor(1.4);
  EXPECT_TRUE(level.productPlacedShelf.empty());
  RunFor(0.2);
  // This has to be an ASSERT, because the loop below indexes the list up to the expected count.
  ASSERT_EQ(level.productPlacedShelf.size(), c.restored);
  for (size_t i = 0; i < c.restored; ++i) {
    GameObject& p = *level.productPlacedShelf[i];
    EXPECT_EQ(p.name(), c.product);
    EXPECT_EQ(p.transform().parent(), &level.transform());
    EXPECT_LT(
        Vector3::Distance(p.transform().position(), level.productsPlaceHolderShelf[i]->position()),
        1e-5f);
    EXPECT_EQ(p.transform().localScale(), Vector3::one());
  }
}

// The saved count is only an upper wish. Nine Soap are cut to kLevelSlots, and an unknown product
// name or a tutorial still under way gives nothing, even though the count is above zero.
INSTANTIATE_TEST_SUITE_P(
    , ShelfRestore,
    ::testing::Values(RestoreCase{"saved stock", 1, "Milk", 3, 3},
                      RestoreCase{"not during the tutorial", 0, "Milk", 3, 0},
                      RestoreCase{"no more than the slots", 1, "Soap", 9, kLevelSlots},
                      RestoreCase{"a product that no longer exists", 1, "Cheese", 2, 0},
                      RestoreCase{"emptied by customers", 1, "Milk", 0, 0}));

// A box's own quantity wins over the controller's whenever it is set, even when it is negative. An
// empty optional means the box takes the controller's.
struct FillCase {
  const char* what;
  std::optional<int> ownQuantity;
  int controllerQuantityLater;
  size_t filled;
};

std::ostream& operator<<(std::ostream& os, const FillCase& c) {
  return os << c.what;
}

class BoxFilling : public Shelves, public ::testing::WithParamInterface<FillCase> {};

TEST_P(BoxFilling, ABoxFillsOneAndAHalfSecondsAfterItStartsUpToItsSlots) {
  const FillCase& c = GetParam();
  GameObject& made = Instantiate(*Templates::Find("Box"), {1, 0, 1});
  auto& box = *made.GetComponent<InteractableObjects>();
  // Product and quantity are set before the first frame runs, since that frame starts the box and
  // its fill delay.
  box._mainProduct = Templates::Find("Milk");
  box.fillQuantity = c.ownQuantity;
  Frames(1);
  // Another box created meanwhile sets the controller's quantity for itself.
  gm->deliveries->generateQuantity = c.controllerQuantityLater;
  // The controller's number was changed after the box had started. A box with its own 3 must still
  // end with 3 and not 8, while one without its own takes the later 5.
  RunFor(1.4);
  EXPECT_TRUE(box.productPlacedBox.empty());
  RunFor(0.2);
  ASSERT_EQ(box.productPlacedBox.size(), c.filled);
  for (size_t i = 0; i < c.filled; ++i) {
    GameObject& p = *box.productPlacedBox[i];
    EXPECT_EQ(p.name(), "Milk");
    EXPECT_EQ(p.transform().parent(), &made.transform());
    EXPECT_LT(
        Vector3::Distance(p.transform().position(), box.productsPlaceHolderBox[i]->position()),
        1e-5f);
  }
  // The label is found by child order: third child of the box, with the name at index 2 and the
  // quantity at index 3. It shows what went in, not what was asked for, so a delivery of nine
  // reads 8.
  Transform& label = made.transform().GetChild(2);
  EXPECT_EQ(label.GetChild(2).gameObject().GetComponent<Text>()->text, "Milk");
  EXPECT_EQ(label.GetChild(3).gameObject().GetComponent<Text>()->text, std::to_string(c.filled));
}

INSTANTIATE_TEST_SUITE_P(
    , BoxFilling,
    ::testing::Values(FillCase{"a restored box keeps its own quantity", 3, 8, 3},
                      FillCase{"a paid delivery of nine fits in eight slots", 9, 8, kBoxSlots},
                      FillCase{"a saved quantity below zero fills nothing", -2, 8, 0},
                      FillCase{"a new delivery takes the controller's", std::nullopt, 5, 5},
                      FillCase{"never more than the slots", std::nullopt, 12, kBoxSlots}));

TEST_F(Shelves, TheSnapshotRebuildsTheSavedProductsWithTheirPosesOnAnyShelf) {
  GameObject& rack = Instantiate(*Templates::Find("Rack"), {1, 0, 1});
  InteractableObjects& saved = Level(rack, 0);
  Stock(saved, "Soap", 2);
  // The second product is moved off its slot and shrunk, so a load that merely lined products up
  // in slots would fail the pose checks below.
  saved.productPlacedShelf[1]->transform().SetPosition({1.3f, 0.6f, 1.1f});
  saved.productPlacedShelf[1]->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  saved.SaveShelfData();
  std::optional<ShelfData> file = ReadShelfData(ReadBytes(dataDir / "shelfSaveData.json"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->shelfName, "Level0");
  ASSERT_EQ(file->products.size(), 2u);

  // The snapshot is loaded into a different level of the rack. The products become children of
  // that level but keep the world position they were saved with.
  InteractableObjects& other = Level(rack, 1);
  other.LoadShelfData();
  ASSERT_EQ(other.productPlacedShelf.size(), 2u);
  GameObject& p = *other.productPlacedShelf[1];
  EXPECT_EQ(p.name(), "Soap");
  EXPECT_EQ(p.transform().parent(), &other.transform());
  EXPECT_LT(Vector3::Distance(p.transform().position(), {1.3f, 0.6f, 1.1f}), 1e-5f);
  EXPECT_EQ(p.transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(Shelves, ASnapshotOfABiggerShelfFillsOnlyTheSlotsThisOneHas) {
  ShelfData big{"Wide", {}, {}};
  for (int i = 0; i < kLevelSlots + 3; ++i) big.products.push_back({"Milk", {}, {1, 1, 1}, {}});
  // The unknown product goes in front of the Milk. If it used up a slot, the level would end one
  // short of kLevelSlots.
  big.products.insert(big.products.begin(), {"Cheese", {}, {1, 1, 1}, {}});  // no such product
  WriteBytes(dataDir / "shelfSaveData.json", WriteShelfData(big));
  InteractableObjects& level = Level(Instantiate(*Templates::Find("Rack")), 0);
  level.LoadShelfData();
  EXPECT_EQ(level.productPlacedShelf.size(), static_cast<size_t>(kLevelSlots));
}

TEST_F(Shelves, ADamagedSnapshotIsSetAsideAndLoadsNothing) {
  WriteBytes(dataDir / "shelfSaveData.json", "{\"shelfName\": 3");
  InteractableObjects& level = Level(Instantiate(*Templates::Find("Rack")), 0);
  // The capture has to exist before the load, or the message would be missed.
  LogCapture log;
  level.LoadShelfData();
  EXPECT_TRUE(level.productPlacedShelf.empty());
  // The text is kept unchanged under the .bad name and the original name is freed, so the damaged
  // text is not read again at the next load.
  EXPECT_EQ(ReadBytes(dataDir / "shelfSaveData.json.bad"), "{\"shelfName\": 3");
  EXPECT_FALSE(std::filesystem::exists(dataDir / "shelfSaveData.json"));
  EXPECT_THAT(log.Lines(),
              ::testing::Contains(::testing::StartsWith("shelfSaveData.json cannot be read")));
}

TEST_F(Shelves, APlacedPieceSavesItsLevelsOneSecondLater) {
  GameObject& rack = Instantiate(*Templates::Find("Rack"), {-3, 0, 2});
  auto& piece = *rack.GetComponent<InteractableObjects>();
  Stock(Level(rack, 0), "Milk", 2);
  Stock(Level(rack, 1), "Soap", 1);
  // The coroutine runs on the rack's own component, not on a level, and has to reach both levels.
  // Nothing may be written at 0.9 seconds, and both must be saved by 1.1.
  piece.StartCoroutine(piece.SavingData());
  RunFor(0.9);
  EXPECT_FALSE(SettingsStore::HasKey("Level0(-3.00, 0.00, 2.00)Count"));
  RunFor(0.2);
  EXPECT_EQ(SettingsStore::GetInt("Level0(-3.00, 0.00, 2.00)Count"), 2);
  EXPECT_EQ(SettingsStore::GetString("Level1(-3.00, 2.00, 2.00)product"), "Soap");
}

}  // namespace
}  // namespace cs::test
