// The price book: lookups by exact product name, the stored selling price and who reads it.
#include <gmock/gmock.h>

#include "CatalogFixture.h"
#include "RuntimeFixture.h"
#include "TempDir.h"
#include "game/GameManager.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

// Checks price lookups at three levels: the catalog rows, the settings store that can override a
// row's selling price, and the controller that answers from whichever catalog it points at. A
// selling price is stored under the product name followed by PREF_PICKED_PRICE, and a lookup
// prefers that value to the row's own. Tests that need a file open the store on a temporary
// directory; the others work on the store in memory. The store is shared by the whole process, so
// it is reset after each fixture test, or a price saved by one would answer in the next.
class PriceBook : public RuntimeFixture {
 protected:
  ~PriceBook() override { SettingsStore::ResetForTests(); }
  // Hands the controller the address of the fixture's own catalog, so a price saved through either
  // one is seen by both.
  GameManager& Controller() {
    auto& gm = GameManager::Install(rt.CreateObject("GameManager"));
    gm.prices->productList = &catalog;
    return gm;
  }
  ProductLIst catalog = LoadTwoProducts();
};

// Expected values are written out again here, so a lookup returning a neighbouring field fails
// against a literal.
struct Row {
  const char* name;
  float buying, market, selling, xp;
};

TEST_F(PriceBook, EachLookupReadsItsOwnFieldOfTheNamedRow) {
  const Row rows[] = {{"Hulk_Head", 1.50f, 2.10f, 1.80f, 2},
                      {"Oat_Flakes", 2.00f, 2.80f, 2.40f, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_FLOAT_EQ(catalog.GetProductOriginalPrice(r.name), r.buying);
    EXPECT_FLOAT_EQ(catalog.GetProductMarketPrice(r.name), r.market);
    EXPECT_FLOAT_EQ(catalog.GetProductPickedPrice(r.name), r.selling);
    EXPECT_FLOAT_EQ(catalog.GetProductXP(r.name), r.xp);
    // ASSERT stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(catalog.GetProductPrefab(r.name), nullptr);
    EXPECT_EQ(catalog.GetProductPrefab(r.name)->name, r.name);
    ASSERT_NE(catalog.GetProductSprite(r.name), nullptr);
    EXPECT_EQ(catalog.GetProductSprite(r.name)->name, r.name);
  }
  // A fresh install shows the default price without having written it anywhere.
  EXPECT_FALSE(SettingsStore::HasKey("Hulk_HeadPREF_PICKED_PRICE"));
}

TEST_F(PriceBook, ANameThatIsNotExactlyARowReadsZeroAndNeitherReadsNorWritesTheStore) {
  TempDir dir;
  ASSERT_TRUE(SettingsStore::Open(dir / "settings.db"));
  // An unrelated entry that must still be there, under the same key, in the final comparison.
  SettingsStore::SetFloat("PREF_MONEY_COUNT", 100);
  // Stored prices under near-miss names must not leak into the answer.
  SettingsStore::SetFloat("hulk_headPREF_PICKED_PRICE", 5);
  SettingsStore::SetFloat("Hulk_Head(Clone)PREF_PICKED_PRICE", 5);
  // The snapshot is read from the file, so the three values above must be written out first.
  SettingsStore::Flush();
  std::set<std::string> before = KeysOnDisk(dir / "settings.db");

  const char* misses[] = {"hulk_head",  "HULK_HEAD",    "Hulk_Head(Clone)",    "Hulk_Head Ad",
                          " Hulk_Head", "Hulk_Head ",   "Hulk_Head Ad(Clone)", "Hulk",
                          "",           "Unknown_Thing"};
  for (const char* name : misses) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    EXPECT_EQ(catalog.GetProductOriginalPrice(name), 0.f);
    EXPECT_EQ(catalog.GetProductMarketPrice(name), 0.f);
    EXPECT_EQ(catalog.GetProductPickedPrice(name), 0.f);
    EXPECT_EQ(catalog.GetProductXP(name), 0.f);
    EXPECT_EQ(catalog.GetProductPrefab(name), nullptr);
    EXPECT_EQ(catalog.GetProductSprite(name), nullptr);
    catalog.SaveProProductPickedPrice(name, 9.99f);
    std::string key = std::string(name) + "PREF_PICKED_PRICE";
    // Two of the names, hulk_head and Hulk_Head(Clone), had keys planted above, so HasKey is
    // rightly true for them. Their values are checked after the loop instead: still 5, not 9.99.
    if (!before.count(key)) {
      EXPECT_FALSE(SettingsStore::HasKey(key));
    }
  }
  // Storing under a missing name changed no row and no stored value either.
  EXPECT_FLOAT_EQ(catalog.GetProductPickedPrice("Hulk_Head"), 1.80f);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("hulk_headPREF_PICKED_PRICE"), 5);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("Hulk_Head(Clone)PREF_PICKED_PRICE"), 5);

  // Closing comes before the file is read again. The sets compare keys only, which is why the
  // planted values were checked above.
  SettingsStore::Close();
  EXPECT_EQ(KeysOnDisk(dir / "settings.db"), before);
}

TEST_F(PriceBook, AStoredPriceReachesEveryReaderAndOutlivesARestart) {
  TempDir dir;
  ASSERT_TRUE(SettingsStore::Open(dir / "settings.db"));
  GameManager& gm = Controller();

  catalog.SaveProProductPickedPrice("Hulk_Head", 2.37f);
  EXPECT_FLOAT_EQ(catalog.GetProductPickedPrice("Hulk_Head"), 2.37f);
  EXPECT_FLOAT_EQ(gm.GetProductPrice("Hulk_Head"), 2.37f);
  // The row itself follows, so a reader of the default agrees for the rest of the run.
  EXPECT_FLOAT_EQ(catalog.Find("Hulk_Head")->productPickedPrice, 2.37f);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("Hulk_HeadPREF_PICKED_PRICE"), 2.37f);
  EXPECT_FLOAT_EQ(gm.GetProductPrice("Oat_Flakes"), 2.40f);
  SettingsStore::Close();

  // Next run: memory forgotten, the catalog read afresh with its 1.80 default.
  SettingsStore::ResetForTests();
  ASSERT_TRUE(SettingsStore::Open(dir / "settings.db"));
  ProductLIst nextRun = LoadTwoProducts();
  // The controller still points at the first catalog, whose row already holds 2.37. Without this
  // switch the checks on it below would not prove that the price came from the store.
  gm.prices->productList = &nextRun;
  // Loading a catalog leaves the row at its default; the stored 2.37 wins only at lookup.
  EXPECT_FLOAT_EQ(nextRun.Find("Hulk_Head")->productPickedPrice, 1.80f);
  EXPECT_FLOAT_EQ(nextRun.GetProductPickedPrice("Hulk_Head"), 2.37f);
  EXPECT_FLOAT_EQ(gm.GetProductPrice("Hulk_Head"), 2.37f);
  EXPECT_FLOAT_EQ(gm.GetProductPrice("Oat_Flakes"), 2.40f);
}

TEST_F(PriceBook, TheControllerAnswersFromItsCatalogAndZeroWithoutOne) {
  GameManager& gm = Controller();
  EXPECT_FLOAT_EQ(gm.GetProductXP("Oat_Flakes"), 3);
  EXPECT_FLOAT_EQ(gm.GetProductPrice("Oat_Flakes"), 2.40f);
  EXPECT_EQ(gm.GetProductXP("oat_flakes"), 0.f);
  gm.prices->productList = nullptr;
  EXPECT_EQ(gm.GetProductPrice("Oat_Flakes"), 0.f);
  EXPECT_EQ(gm.GetProductXP("Oat_Flakes"), 0.f);
}

// Unlike a selling price, these values need no catalog row: NotListed is stored and read back too.
// The key is name then type, Hulk_Head and Stock giving Hulk_HeadStock, and the last argument of
// the load is returned when the key is absent.
TEST_F(PriceBook, ProductValuesAreKeyedByNameThenTypeForAnyName) {
  catalog.SaveProductFloatValue("Hulk_Head", "Stock", 3);
  catalog.SaveProductFloatValue("NotListed", "Stock", 4);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("Hulk_HeadStock"), 3);
  EXPECT_FALSE(SettingsStore::HasKey("StockHulk_Head"));
  EXPECT_FLOAT_EQ(catalog.LoadProductFloatValue("Hulk_Head", "Stock", -1), 3);
  EXPECT_FLOAT_EQ(catalog.LoadProductFloatValue("NotListed", "Stock", -1), 4);
  EXPECT_FLOAT_EQ(catalog.LoadProductFloatValue("Hulk_Head", "Shelf", -1), -1);
}

// A row gets its name from its template, so one without a template must not match even the empty
// name. The non-zero prices make a wrong match show.
TEST(HandBuiltCatalog, ARowWithoutATemplateAnswersToNoName) {
  ItemList blank;
  blank.productOriginalPrice = 4;
  blank.productPickedPrice = 5;
  ProductLIst catalog;
  catalog.products.push_back(blank);
  EXPECT_EQ(catalog.GetProductOriginalPrice(""), 0.f);
  EXPECT_EQ(catalog.GetProductPickedPrice(""), 0.f);
}

TEST(HandBuiltCatalog, StoringAPriceUpdatesEveryRowOfThatName) {
  // No fixture cleans up here, so the test resets the shared store itself, before and after.
  SettingsStore::ResetForTests();
  Template milk{"Milk", nullptr};
  ItemList row;
  row.productPrefab = &milk;
  row.productPickedPrice = 1;
  ProductLIst catalog;
  // Both rows point at the same template, so they share the name Milk. An update that stopped at
  // the first match would leave the second at 1.
  catalog.products = {row, row};
  catalog.SaveProProductPickedPrice("Milk", 1.5f);
  EXPECT_FLOAT_EQ(catalog.products[0].productPickedPrice, 1.5f);
  EXPECT_FLOAT_EQ(catalog.products[1].productPickedPrice, 1.5f);
  SettingsStore::ResetForTests();
}

// Prices are kept to the cent: what is read back, now and from the store, is the float nearest
// the rounded amount, however the amount was reached.
TEST_F(PriceBook, AStoredPriceIsRoundedToTheCent) {
  struct Case {
    float given;
    float kept;
  };
  const Case cases[] = {
      {2.1999998f, 2.20f},  // ten float steps of 0.02 from 2.00
      {2.37f, 2.37f},      {1.8000001f, 1.80f}, {3.14159f, 3.14f}, {0.0051f, 0.01f},
      {0.0049f, 0.f},      {-0.004f, 0.f},      {-0.506f, -0.51f}, {19.999f, 20.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    catalog.SaveProProductPickedPrice("Hulk_Head", c.given);
    // Exact comparison is deliberate: EXPECT_FLOAT_EQ tolerates a few float steps and would accept
    // an unrounded 2.1999998 as 2.20.
    EXPECT_EQ(catalog.GetProductPickedPrice("Hulk_Head"), c.kept);
    EXPECT_EQ(catalog.Find("Hulk_Head")->productPickedPrice, c.kept);
    EXPECT_EQ(SettingsStore::GetFloat("Hulk_HeadPREF_PICKED_PRICE"), c.kept);
  }
}

}  // namespace
}  // namespace cs::test
