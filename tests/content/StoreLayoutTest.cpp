// Reading the store layout, which players may edit: a bad file is refused with a message that
// names the file, the entry and the field, and the shipped layout loads.
#include <gmock/gmock.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "content/DataReader.h"
#include "content/EmbeddedData.h"
#include "content/StoreLayout.h"

namespace cs::test {
namespace {

using nlohmann::json;

json ShippedLayout() {
  return json::parse(content::EmbeddedDataFile("store.json").value());
}

TEST(StoreLayoutFile, TheShippedLayoutLoads) {
  content::StoreLayout s = content::ParseStoreLayout(ShippedLayout().dump(), "store.json");
  EXPECT_EQ(s.shelfUnits.size(), 3u);
  EXPECT_EQ(s.deliveryPoints.size(), 4u);
  EXPECT_EQ(s.barricades.size(), 3u);
}

TEST(StoreLayoutFile, ABadFileIsRefusedNamingTheField) {
  const struct {
    const char* what;
    std::function<void(json&)> damage;
    const char* field;
  } cases[] = {
      // Beyond what a float holds, a number would become an infinite wall or barricade.
      {"a wall height beyond float range", [](json& j) { j["wallHeight"] = 1e39; }, "wallHeight"},
      {"a barricade beyond float range", [](json& j) { j["expansion"]["barricades"][1] = -1e39; },
       "barricades"},
      {"a wall height that is text", [](json& j) { j["wallHeight"] = "high"; }, "wallHeight"},
      {"a delivery point of two numbers",
       [](json& j) {
         j["deliveryPoints"][0] = json::array({1, 2});
       },
       "deliveryPoints"},
      // Point 0 takes the boxes: alone, no furniture piece would have a point to arrive at.
      {"a single delivery point",
       [](json& j) { j["deliveryPoints"] = json::array({j["deliveryPoints"][0]}); },
       "deliveryPoints"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json j = ShippedLayout();
    c.damage(j);
    try {
      content::ParseStoreLayout(j.dump(), "store.json");
      ADD_FAILURE() << "accepted";
    } catch (const content::DataError& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith("store.json"));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.field));
    }
  }
}

}  // namespace
}  // namespace cs::test
