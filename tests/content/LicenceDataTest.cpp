// The licence and service cards' data: the shipped file fits the shipped catalog, and every list
// of the wrong length or entry out of range is a content error naming the file, entry and field.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "content/CatalogData.h"
#include "content/EmbeddedData.h"
#include "content/LicenceData.h"
#include "platform/storage/Json.h"

namespace cs::test {
namespace {

using content::LicenceData;
using nlohmann::json;

// Returns an empty text on success and the loader's message on failure. The document is turned
// back into text first, so an edited copy takes the same path as a file. Without an out argument
// the result goes into a local that is thrown away.
std::string Load(const json& doc, const ProductLIst& catalog, LicenceData* out = nullptr) {
  LicenceData data;
  std::string error;
  bool ok = content::LoadLicences(doc.dump(), "cards.json", catalog, out ? *out : data, &error);
  return ok ? "" : error;
}

// Parses the embedded file anew on each call, so a test can edit its copy without touching
// another's.
json Shipped() {
  return json::parse(*content::EmbeddedDataFile("licences.json"));
}

TEST(LicenceData, TheShippedCardsFitTheShippedCatalog) {
  LicenceData data;
  EXPECT_EQ(Load(Shipped(), content::GameCatalog(), &data), "");
  EXPECT_EQ(data.licences.size(), 7u);
  EXPECT_EQ(data.services.size(), 2u);
  int licensedPieces = 0;
  // Licence 0 marks a piece sold without a licence, and the comparison adds 1 for each of the
  // others.
  for (const content::FurnitureOffer& f : data.furniture) licensedPieces += f.licence > 0;
  EXPECT_EQ(licensedPieces, 4);
}

// The expected text is the whole message, with entries counted from 0. Each edit makes one mistake
// in a copy that is otherwise valid, so the message can be blamed on that edit. Number fields have
// their own lower bounds: a price starts at 1, a level may be 0, and a fraction such as 1.5 is
// refused for a price.
TEST(LicenceData, AWrongListOrEntryIsNamed) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* error;
  };
  Case cases[] = {
      {"a licence short", [](json& j) { j["licences"].erase(6); },
       "cards.json: field \"licences\": has 6 entries, needs 7"},
      {"a licence too many", [](json& j) { j["licences"].push_back(j["licences"][0]); },
       "cards.json: field \"licences\": has 8 entries, needs 7"},
      {"a third service", [](json& j) { j["services"].push_back(j["services"][0]); },
       "cards.json: field \"services\": has 3 entries, needs 2"},
      {"no services", [](json& j) { j.erase("services"); },
       "cards.json: field \"services\": missing or not a list"},
      {"a free licence", [](json& j) { j["licences"][2]["price"] = 0; },
       "cards.json: licences[2]: field \"price\": must be a whole number from 1"},
      {"a negative level", [](json& j) { j["services"][1]["level"] = -1; },
       "cards.json: services[1]: field \"level\": must be a whole number from 0"},
      {"a price in cents", [](json& j) { j["licences"][0]["price"] = 1.5; },
       "cards.json: licences[0]: field \"price\": must be a whole number from 1"},
      {"a fifth licensed piece",
       [](json& j) {
         // Entry 5 is the last licensed piece, of licence 6, so its copy lands at index 6 as a
         // fifth one. It needs a new name, because a repeated name is an error in itself and could
         // be reported instead.
         json extra = j["furniture"][5];
         extra["name"] = "Spare_Fridge";
         j["furniture"].push_back(extra);
       },
       "cards.json: furniture[6]: field \"licence\": is 6; the licensed pieces belong, in order, "
       "to licences 3, 5, 6 and 6"},
      {"a licensed piece short", [](json& j) { j["furniture"].erase(5); },
       "cards.json: field \"furniture\": has 3 licensed pieces, needs 4 (of licences 3, 5, 6 and "
       "6)"},
      {"pieces out of licence order",
       [](json& j) { std::swap(j["furniture"][2], j["furniture"][3]); },
       "cards.json: furniture[2]: field \"licence\": is 5; the licensed pieces belong, in order, "
       "to licences 3, 5, 6 and 6"},
      {"a piece named like a product", [](json& j) { j["furniture"][0]["name"] = "Hulk_Head"; },
       "cards.json: furniture[0]: field \"name\": is a product's name"},
      {"a repeated piece", [](json& j) { j["furniture"][1]["name"] = "Rack"; },
       "cards.json: furniture[1]: field \"name\": repeats"},
      {"a shelf of no kind", [](json& j) { j["furniture"][1]["kind"] = "table"; },
       "cards.json: furniture[1]: field \"kind\": must be \"rack\" or \"fridge\""},
      {"a rack without levels", [](json& j) { j["furniture"][0]["levels"] = 0; },
       "cards.json: furniture[0]: field \"levels\": must be a whole number from 1 to 8"},
      {"a free piece", [](json& j) { j["furniture"][0]["buyingPrice"] = 0; },
       "cards.json: furniture[0]: field \"buyingPrice\": must be a number above 0"},
      {"a misspelt field", [](json& j) { j["licences"][4]["prise"] = 3; },
       "cards.json: licences[4]: field \"prise\": unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = Shipped();
    c.edit(doc);
    EXPECT_EQ(Load(doc, content::GameCatalog()), c.error);
  }
}

// Licensed products are matched to licences by row, counted from 0: rows 0 to 2 belong to licence
// 1 and rows 3 to 5 to licence 2. Cheddar_Wedge in row 5 therefore has to name licence 2, and
// claiming 3 is refused although the number of products is still right.
TEST(LicenceData, ACatalogWhoseLicensedRowsDoNotFitTheCardsIsRefused) {
  ProductLIst catalog = content::GameCatalog();
  // Moving one product of licence 2 into licence 3 shifts every row after it.
  for (ItemList& p : catalog.products)
    if (p.name() == "Cheddar_Wedge") p.licence = 3;
  EXPECT_EQ(Load(Shipped(), catalog),
            "cards.json: catalog product \"Cheddar_Wedge\": field \"licence\": is 3, its row 5 "
            "belongs to licence 2");
  // Seven licences of three rows and 2 more for the last need 23 products, and this leaves 22.
  // Cheddar_Wedge is still wrong as well, so the message shows that the count is checked before
  // the rows.
  catalog.products.pop_back();
  EXPECT_EQ(Load(Shipped(), catalog),
            "cards.json: the catalog has 22 licensed products, needs 3 per licence and 2 more "
            "for the last");
}

}  // namespace
}  // namespace cs::test
