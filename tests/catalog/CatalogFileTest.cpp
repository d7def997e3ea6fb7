// Reading catalog files: every bad file is refused with a message that names the file, the entry
// and the field; the shipped catalog loads and holds what the store needs.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "CatalogFixture.h"
#include "RuntimeFixture.h"
#include "catalog/ProductName.h"
#include "content/EmbeddedData.h"
#include "floor/InteractableObjects.h"
#include "platform/scene/Templates.h"

namespace cs::test {
namespace {

using nlohmann::json;
using ::testing::StartsWith;

// One way to spoil a good catalog file, with the exact message the loader must give for it.
struct BadFile {
  const char* what;
  std::function<void(json&)> damage;  // applied to the good two-product file
  const char* message;
};

TEST(CatalogFile, ABadFileIsRefusedNamingFileEntryAndField) {
  // The good file costs Oat_Flakes at 2.00 with a market price of 2.80, so 1.99, 1.98 and 2.82
  // each fall just outside a bound. The market row also leaves the selling price above the market,
  // yet its message names marketPrice, so that check has to come first. 1e300 is a valid JSON
  // number but far beyond the float maximum of about 3.4e38. An entry whose name is missing, empty
  // or not text is reported as "(no name)", while one with a usable name is reported with it.
  const BadFile cases[] = {
      {"top level not an object", [](json& j) { j = json::array(); },
       "shop.json: must be an object with a \"products\" list"},
      {"no product list", [](json& j) { j.erase("products"); },
       "shop.json: field \"products\": missing"},
      {"product list not a list", [](json& j) { j["products"] = "all"; },
       "shop.json: field \"products\": must be a list"},
      {"empty product list", [](json& j) { j["products"] = json::array(); },
       "shop.json: field \"products\": the list is empty"},
      {"unknown top-level field", [](json& j) { j["product"] = 1; },
       "shop.json: field \"product\": unknown field"},
      {"entry not an object", [](json& j) { j["products"][1] = 7; },
       "shop.json: products[1] (no name): must be an object"},
      {"name missing", [](json& j) { j["products"][1].erase("name"); },
       "shop.json: products[1] (no name): field \"name\": missing"},
      {"name not text", [](json& j) { j["products"][1]["name"] = 42; },
       "shop.json: products[1] (no name): field \"name\": must be text"},
      {"name empty", [](json& j) { j["products"][1]["name"] = ""; },
       "shop.json: products[1] (no name): field \"name\": must not be empty"},
      {"name repeated", [](json& j) { j["products"][1]["name"] = "Hulk_Head"; },
       "shop.json: products[1] \"Hulk_Head\": field \"name\": repeats products[0]"},
      {"unknown field", [](json& j) { j["products"][1]["price"] = 3; },
       "shop.json: products[1] \"Oat_Flakes\": field \"price\": unknown field"},
      {"display name not text", [](json& j) { j["products"][1]["displayName"] = 3; },
       "shop.json: products[1] \"Oat_Flakes\": field \"displayName\": must be text"},
      {"display name blank", [](json& j) { j["products"][0]["displayName"] = "  "; },
       "shop.json: products[0] \"Hulk_Head\": field \"displayName\": must not be empty"},
      {"price missing", [](json& j) { j["products"][1].erase("marketPrice"); },
       "shop.json: products[1] \"Oat_Flakes\": field \"marketPrice\": missing"},
      {"price as text", [](json& j) { j["products"][1]["buyingPrice"] = "2.00"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"buyingPrice\": must be a number"},
      {"price as true", [](json& j) { j["products"][0]["sellingPrice"] = true; },
       "shop.json: products[0] \"Hulk_Head\": field \"sellingPrice\": must be a number"},
      {"negative buying price", [](json& j) { j["products"][1]["buyingPrice"] = -1; },
       "shop.json: products[1] \"Oat_Flakes\": field \"buyingPrice\": must be above 0"},
      {"free product", [](json& j) { j["products"][1]["buyingPrice"] = 0; },
       "shop.json: products[1] \"Oat_Flakes\": field \"buyingPrice\": must be above 0"},
      {"price beyond float", [](json& j) { j["products"][1]["marketPrice"] = 1e300; },
       "shop.json: products[1] \"Oat_Flakes\": field \"marketPrice\": out of range"},
      {"market below buying", [](json& j) { j["products"][1]["marketPrice"] = 1.99; },
       "shop.json: products[1] \"Oat_Flakes\": field \"marketPrice\": must not be below "
       "buyingPrice"},
      {"selling below buying", [](json& j) { j["products"][1]["sellingPrice"] = 1.98; },
       "shop.json: products[1] \"Oat_Flakes\": field \"sellingPrice\": must not be below "
       "buyingPrice"},
      {"selling above market", [](json& j) { j["products"][1]["sellingPrice"] = 2.82; },
       "shop.json: products[1] \"Oat_Flakes\": field \"sellingPrice\": must not be above "
       "marketPrice"},
      {"negative xp", [](json& j) { j["products"][1]["xp"] = -0.5; },
       "shop.json: products[1] \"Oat_Flakes\": field \"xp\": must not be negative"},
      {"licence not whole", [](json& j) { j["products"][1]["licence"] = 1.5; },
       "shop.json: products[1] \"Oat_Flakes\": field \"licence\": must be a whole number"},
      {"licence negative", [](json& j) { j["products"][1]["licence"] = -1; },
       "shop.json: products[1] \"Oat_Flakes\": field \"licence\": must be from 0 to 2147483647"},
      {"clothing as text", [](json& j) { j["products"][1]["clothing"] = "no"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"clothing\": must be true or false"},
      {"icon missing", [](json& j) { j["products"][1].erase("icon"); },
       "shop.json: products[1] \"Oat_Flakes\": field \"icon\": missing"},
      {"unknown shape", [](json& j) { j["products"][1]["icon"]["shape"] = "crate"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"icon.shape\": must be one of box, bottle, "
       "can, jar, bag, carton, tube, ball, shirt, trousers"},
      {"one colour", [](json& j) { j["products"][1]["icon"]["colors"] = {"#FFFFFF"}; },
       "shop.json: products[1] \"Oat_Flakes\": field \"icon.colors\": must be two colours "
       "written as \"#rrggbb\""},
      {"short colour", [](json& j) { j["products"][1]["icon"]["colors"][0] = "#FFFFF"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"icon.colors\": must be two colours "
       "written as \"#rrggbb\""},
      {"named colour", [](json& j) { j["products"][1]["icon"]["colors"][1] = "#GG0000"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"icon.colors\": must be two colours "
       "written as \"#rrggbb\""},
      {"unknown icon field", [](json& j) { j["products"][1]["icon"]["size"] = 2; },
       "shop.json: products[1] \"Oat_Flakes\": field \"icon.size\": unknown field"},
      {"look not an object", [](json& j) { j["products"][1]["look"] = "box"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"look\": must be an object with kind, "
       "band and maker"},
      {"unknown kind", [](json& j) { j["products"][1]["look"]["kind"] = "crate"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"look.kind\": must be one of bottle, can, "
       "carton, jar, packet, box, loaf, fruit, tray, tube, folded"},
      {"band as a name", [](json& j) { j["products"][1]["look"]["band"] = "red"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"look.band\": must be a colour written "
       "as \"#rrggbb\""},
      {"empty maker", [](json& j) { j["products"][1]["look"]["maker"] = ""; },
       "shop.json: products[1] \"Oat_Flakes\": field \"look.maker\": must be text of 1 to 24 "
       "characters"},
      {"maker too long for a label",
       [](json& j) { j["products"][1]["look"]["maker"] = std::string(25, 'm'); },
       "shop.json: products[1] \"Oat_Flakes\": field \"look.maker\": must be text of 1 to 24 "
       "characters"},
      {"unknown look field", [](json& j) { j["products"][1]["look"]["font"] = "serif"; },
       "shop.json: products[1] \"Oat_Flakes\": field \"look.font\": unknown field"},
  };
  // The same loaded catalog is the target of each refused load below, so a loader that wrote rows
  // before it had finished checking would show in the checks after the loop.
  ProductLIst kept = LoadTwoProducts();
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsed afresh for each case, so that one damage cannot carry over into the next and change
    // which message comes first.
    json file = json::parse(kTwoProducts);
    c.damage(file);
    std::string error;
    EXPECT_FALSE(content::LoadCatalog(file.dump(), "shop.json", kept, &error));
    EXPECT_EQ(error, c.message);
    // A caller that does not want the message may pass null; the refusal must be the same.
    EXPECT_FALSE(content::LoadCatalog(file.dump(), "shop.json", kept, nullptr));
  }
  // A refused file leaves the catalog it was to replace as it was.
  ASSERT_EQ(kept.products.size(), 2u);
  // Several of the damaged files carried another market price for this product, such as 1.99, so
  // 2.80 shows that none of them got through.
  EXPECT_FLOAT_EQ(kept.GetProductMarketPrice("Oat_Flakes"), 2.80f);
}

TEST(CatalogFile, NamesThatCleaningWouldChangeAreRefused) {
  // Shelves and saves clean object names before asking the catalog, so such a product could
  // never be found again.
  for (const char* name : {"Milk(Clone)", "Milk Ad", "Oat Adventure", " Milk", "Milk\t"}) {
    // Names the case in a failure, since the table has no separate description.
    SCOPED_TRACE(name);
    json file = json::parse(kTwoProducts);
    file["products"][1]["name"] = name;
    std::string error;
    ProductLIst catalog;
    EXPECT_FALSE(content::LoadCatalog(file.dump(), "shop.json", catalog, &error));
    // Only the start of the message is compared, because what follows depends on which forbidden
    // part was found.
    EXPECT_THAT(error, StartsWith("shop.json: products[1] \"" + std::string(name) +
                                  "\": field \"name\": must not contain"));
  }
}

TEST(CatalogFile, TextThatIsNotJsonIsRefusedWithTheParserReason) {
  // In order: nothing at all, an object never closed, a complete document with text after it, and
  // bytes that are not valid UTF-8.
  for (const char* text : {"", "{", "{\"products\": []} trailing", "\xff\xfe"}) {
    std::string error;
    ProductLIst catalog;
    EXPECT_FALSE(content::LoadCatalog(text, "shop.json", catalog, &error));
    EXPECT_THAT(error, StartsWith("shop.json: not valid JSON: "));
    // The parser's own wording belongs to the library and may change, so the test asks only that
    // some reason follows the prefix.
    EXPECT_GT(error.size(), std::string("shop.json: not valid JSON: ").size());
  }
}

// The comparisons between prices are inclusive: buying, selling and market price may all be 2.
// Experience and licence may be 0, unlike the buying price, which must be above 0.
TEST(CatalogFile, PricesMayMeetAtTheirBoundsAndExperienceMayBeZero) {
  json file = json::parse(kTwoProducts);
  json& oats = file["products"][1];
  oats["buyingPrice"] = 2;
  oats["marketPrice"] = 2;
  oats["sellingPrice"] = 2;
  oats["xp"] = 0;
  oats["licence"] = 0;
  ProductLIst catalog;
  std::string error;
  ASSERT_TRUE(content::LoadCatalog(file.dump(), "shop.json", catalog, &error)) << error;
  EXPECT_FLOAT_EQ(catalog.GetProductPickedPrice("Oat_Flakes"), 2);
}

// Checks the parsed values against the text of the good file, including the two icon colours,
// which are given as hex bytes and must arrive in their order as primary and secondary.
TEST(CatalogFile, AGoodFileFillsEveryFieldOfTheRow) {
  ProductLIst catalog = LoadTwoProducts();
  const ItemList* oats = catalog.Find("Oat_Flakes");
  ASSERT_NE(oats, nullptr);
  EXPECT_EQ(oats->licence, 1);
  EXPECT_FALSE(oats->clothing);
  EXPECT_EQ(oats->look.shape, "box");
  EXPECT_EQ(oats->look.primary, Color::FromBytes(0xE8, 0xC1, 0x70));
  EXPECT_EQ(oats->look.secondary, Color::FromBytes(0x8B, 0x5A, 0x2B));
  // Compares pointers: the row must hold the very template that a lookup by resource path returns,
  // not a second one built from the same data.
  EXPECT_EQ(oats->productPrefab, Resources::Load("RerodUvadThings/Oat_Flakes"));
  // Icons take their own cells of the atlas, in catalog order.
  EXPECT_NE(catalog.products[0].productSprite->atlasRect, oats->productSprite->atlasRect);
}

// What a player reads: the display name where the file gives one, else the name with spaces for
// its underscores; a product the list does not hold reads in the default form too.
TEST(CatalogFile, APlayerReadsTheDisplayNameOrTheNameWithSpaces) {
  json file = json::parse(kTwoProducts);
  // Only the second entry gets a display name, so the first one exercises the fallback in the same
  // file.
  file["products"][1]["displayName"] = "Rolled Oats";
  ProductLIst catalog;
  std::string error;
  ASSERT_TRUE(content::LoadCatalog(file.dump(), "shop.json", catalog, &error)) << error;
  EXPECT_EQ(catalog.DisplayName("Hulk_Head"), "Hulk Head");
  EXPECT_EQ(catalog.DisplayName("Oat_Flakes"), "Rolled Oats");
  // The name of an instantiated copy is cleaned before the lookup, so it still finds the row and
  // its display name.
  EXPECT_EQ(catalog.DisplayName("Oat_Flakes(Clone)"), "Rolled Oats");
  // This name is not in the catalog, so there is no row to read; underscores still become spaces.
  EXPECT_EQ(catalog.DisplayName("Tall_Fridge"), "Tall Fridge");
  EXPECT_EQ(catalog.products[1].name(), "Oat_Flakes") << "the template keeps the name";
}

// Each part of a look falls back on its own: the kind comes from the icon's shape, the band from
// its second colour and the maker from the shop's brand. A file may therefore give one part and
// leave the others out.
TEST(CatalogFile, APackLeftOutFollowsTheIconAndAPackGivenIsKept) {
  json file = json::parse(kTwoProducts);
  // The second entry gives all three parts, so nothing of its icon may show through in the checks
  // below.
  file["products"][1]["look"] = {{"kind", "tray"}, {"band", "#102030"}, {"maker", "Millbrook"}};
  // Part of a look: the rest still falls back.
  file["products"][0]["look"] = {{"maker", "Greenrow"}};
  ProductLIst catalog;
  std::string error;
  ASSERT_TRUE(content::LoadCatalog(file.dump(), "shop.json", catalog, &error)) << error;
  const ProductLook& hulk = catalog.Find("Hulk_Head")->look;
  EXPECT_EQ(hulk.kind, "fruit");  // a ball is a fruit
  // No band was given, so this is the second colour of the product's icon.
  EXPECT_EQ(hulk.band, Color::FromBytes(0x2F, 0x6B, 0x1A));
  EXPECT_EQ(hulk.maker, "Greenrow");
  const ProductLook& oats = catalog.Find("Oat_Flakes")->look;
  EXPECT_EQ(oats.kind, "tray");
  EXPECT_EQ(oats.band, Color::FromBytes(0x10, 0x20, 0x30));
  EXPECT_EQ(oats.maker, "Millbrook");
  // Without any look, a bag is a packet and the maker is the shop's own brand.
  file = json::parse(kTwoProducts);
  file["products"][1]["icon"]["shape"] = "bag";
  // Loading into a filled catalog replaces its rows. The references taken above point into the
  // earlier rows and must not be used after this, which is why the checks below look the product
  // up again.
  ASSERT_TRUE(content::LoadCatalog(file.dump(), "shop.json", catalog, &error)) << error;
  EXPECT_EQ(catalog.Find("Oat_Flakes")->look.kind, "packet");
  EXPECT_EQ(catalog.Find("Oat_Flakes")->look.band, Color::FromBytes(0x8B, 0x5A, 0x2B));
  EXPECT_EQ(catalog.Find("Oat_Flakes")->look.maker, "Corner Shop");
}

// CIE 1976 colour difference, through CIE L*a*b* under the D65 white.
float DeltaE(Color a, Color b) {
  // Turns one sRGB colour into L*a*b* in three steps: undo the gamma curve, mix the channels into
  // XYZ relative to the white, then apply the cube root scale. Channels are expected in the range
  // 0 to 1.
  auto lab = [](Color c) {
    auto linear = [](float v) {
      // The sRGB curve is a straight line near black and a power above it. A channel of 0.5
      // becomes about 0.214 in linear light.
      return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    float r = linear(c.r), g = linear(c.g), bl = linear(c.b);
    // Each sum is divided by the same component of the D65 white, so that white comes out as 1, 1,
    // 1. The sum for y needs no division because its weights already add up to 1.
    float x = (0.4124f * r + 0.3576f * g + 0.1805f * bl) / 0.95047f;
    float y = 0.2126f * r + 0.7152f * g + 0.0722f * bl;
    float z = (0.0193f * r + 0.1192f * g + 0.9505f * bl) / 1.08883f;
    // The straight part avoids the steep slope of the cube root near zero and meets it at the
    // limit: both give about 0.207 at 0.008856.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116; };
    // For white f is 1 throughout, which gives L 100 with a and b at 0. For black f is 16/116
    // throughout, which gives 0 for all three.
    return std::array<float, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  auto p = lab(a), q = lab(b);
  // The 1976 difference is the plain straight-line distance between the two L*a*b* points.
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                   (p[2] - q[2]) * (p[2] - q[2]));
}

// Pins the measure itself, so that a failure in the shelf test below points at the catalog's
// colours and not at the arithmetic. Black and white differ in lightness alone, red and blue
// mostly in hue, and a colour has no distance to itself.
TEST(CatalogFile, DeltaEMeasuresKnownColourPairs) {
  // Reference differences for the measure the shipped bands are held to.
  EXPECT_NEAR(DeltaE(Color::white(), Color::black()), 100, 0.1);
  EXPECT_NEAR(DeltaE(Color::FromBytes(255, 0, 0), Color::FromBytes(0, 0, 255)), 176.3, 0.5);
  EXPECT_NEAR(DeltaE(Color::FromBytes(0x2D, 0x6F, 0xD6), Color::FromBytes(0x2D, 0x6F, 0xD6)), 0,
              1e-4);
}

// The shipped catalog, as the game loads it at start.
class ShippedCatalog : public RuntimeFixture {
 protected:
  // The builder outlives a single test, and one test below installs a lambda that captures its
  // local map by reference. Without this reset, a product made later would write into a map that
  // no longer exists.
  ~ShippedCatalog() override { content::SetProductVisualBuilder(nullptr); }
  static const ProductLIst& Catalog() {
    std::string error;
    // Returns a reference to the game's own catalog, so row addresses taken from separate calls
    // can be compared. The error is checked with EXPECT because the ASSERT macros cannot be used
    // in a function that returns a value.
    const ProductLIst& catalog = content::GameCatalog(&error);
    EXPECT_EQ(error, "");
    return catalog;
  }
};

TEST_F(ShippedCatalog, LoadsWithTheRangeTheStoreNeeds) {
  const ProductLIst& catalog = Catalog();
  // A lower bound, so products can be added without touching this test.
  EXPECT_GE(catalog.products.size(), 26u);
  int clothing = 0;
  // The flag counts as 0 or 1, so the sum is the number of clothing rows.
  for (const ItemList& row : catalog.products) clothing += row.clothing;
  EXPECT_GE(clothing, 2);
  // The tutorial prices Hulk_Head before any licence can be bought, and its one plus press
  // raises the price to the market price.
  const ItemList* hulk = catalog.Find("Hulk_Head");
  ASSERT_NE(hulk, nullptr);
  EXPECT_EQ(hulk->licence, 0);
  // Strictly above: with equal prices the plus press would have nothing to raise.
  EXPECT_GT(hulk->productMarketPrice, hulk->productPickedPrice);
}

// Follows the full circle for each row: name to template, template to copy, and the copy's cleaned
// name back to the row. A break anywhere would leave products on shelves or in saves that the
// catalog cannot price.
TEST_F(ShippedCatalog, EveryProductIsATemplateThatMakesAProductOfItsName) {
  for (const ItemList& row : Catalog().products) {
    const std::string& name = row.name();
    SCOPED_TRACE(name);
    const Template* t = Resources::Load("RerodUvadThings/" + name);
    ASSERT_NE(t, nullptr);
    // The same template object, not just one with an equal name.
    EXPECT_EQ(t, row.productPrefab);
    // The copy may carry a name with a suffix added by instantiation, so it is cleaned before the
    // lookup that ends this loop.
    GameObject& copy = Instantiate(*t);
    auto* interactable = copy.GetComponent<InteractableObjects>();
    ASSERT_NE(interactable, nullptr);
    EXPECT_EQ(interactable->type, Type::product);
    // What a shelf or a save does with the copy leads back to the same row.
    EXPECT_EQ(Catalog().Find(CleanProductName(copy.name())), &row);
  }
}

TEST_F(ShippedCatalog, TemplatesHandTheirRowToTheVisualBuilder) {
  std::map<std::string, std::string> shapes;
  // The builder receives the new object and its catalog row. Recording the shape under the
  // object's name shows both that it ran and which row it was given.
  content::SetProductVisualBuilder(
      [&](GameObject& product, const ItemList& row) { shapes[product.name()] = row.look.shape; });
  const ItemList* jeans = nullptr;
  // There is no break, so this keeps the last clothing row; which one it is does not matter to the
  // test.
  for (const ItemList& row : Catalog().products)
    if (row.clothing) jeans = &row;
  ASSERT_NE(jeans, nullptr);
  Instantiate(*jeans->productPrefab);
  // One entry, after one copy was made: installing the builder and reading the catalog must not
  // have built other products.
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes.begin()->second, jeans->look.shape);
}

TEST_F(ShippedCatalog, EveryPackTellsItsProductApartOnTheShelf) {
  // A shopper tells products apart by pack and band: no two rows share both, and any two bands
  // are far enough apart to be told apart at a glance.
  const auto& rows = Catalog().products;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The kind must be one of the listed ones, compared by text. A kind outside the list would
    // fail here with the product's name.
    EXPECT_NE(std::find_if(std::begin(content::kProductKinds), std::end(content::kProductKinds),
                           [&](const char* k) { return rows[i].look.kind == k; }),
              std::end(content::kProductKinds))
        << rows[i].name();
    EXPECT_FALSE(rows[i].look.maker.empty()) << rows[i].name();
    // Starting at i + 1 compares each pair once and never a row with itself, which would always
    // have distance 0.
    for (size_t j = i + 1; j < rows.size(); ++j) {
      SCOPED_TRACE(rows[i].name() + " and " + rows[j].name());
      EXPECT_FALSE(rows[i].look.kind == rows[j].look.kind &&
                   rows[i].look.band == rows[j].look.band);
      // The distance must hold between packs of different kinds as well, so a new product needs a
      // band at least 20 away from those of all the other rows.
      EXPECT_GE(DeltaE(rows[i].look.band, rows[j].look.band), 20.f);
    }
  }
}

TEST_F(ShippedCatalog, LicenceGroupsMatchTheStoreRows) {
  // The computer store unlocks three product rows per licence, and two more with licence 7.
  std::map<int, int> perLicence;
  // A licence seen for the first time starts at 0 in the map, so no setup is needed.
  for (const ItemList& row : Catalog().products) ++perLicence[row.licence];
  EXPECT_GE(perLicence[0], 1);
  for (int licence = 1; licence <= 6; ++licence) EXPECT_EQ(perLicence[licence], 3) << licence;
  // The usual three and the two extra: 3 + 2 = 5. With six licences of three rows each, the
  // licensed products come to 18 + 5 = 23.
  EXPECT_EQ(perLicence[7], 5);
  // The map is sorted by licence, so its last key is the highest in use. A product with licence 8
  // would match no row of the store and could never be unlocked.
  EXPECT_EQ(perLicence.rbegin()->first, 7);
}

// Adds up one box of eight for each product that needs no licence, then sells all of it at the
// picked price. Prices or experience changed in the catalog can break the start of the game, and
// this is where it shows.
TEST_F(ShippedCatalog, TheStartingMoneyStocksTheStarterRangeAndEarnsTheFirstLevel) {
  constexpr float kStartingMoney = 100;
  constexpr float kFirstLevelXP = 80;  // 0.8 of the first level's 100
  float boxes = 0, takings = 0, xp = 0;
  for (const ItemList& row : Catalog().products) {
    // Licensed products are left out because a new player cannot order them yet.
    if (row.licence != 0) continue;
    // A product bought at 2.00 adds 16 to the cost of the boxes. For the total to stay below 100,
    // the buying prices of the free range must add up to less than 12.50.
    boxes += 8 * row.productOriginalPrice;
    takings += 8 * row.productPickedPrice;
    xp += 8 * row.productXP;
  }
  // The cart refuses a total equal to the balance, so it must stay strictly below.
  EXPECT_LT(boxes, kStartingMoney);
  EXPECT_GT(takings, boxes);
  // At eight units each, the experience values of the free range must add up to at least 10 to
  // reach 80.
  EXPECT_GE(xp, kFirstLevelXP);
}

}  // namespace
}  // namespace cs::test
