#pragma once
// A two-product catalog small enough to read in a test, loaded the way the game loads its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/ProductLIst.h"
#include "content/CatalogData.h"
#include "platform/storage/SqliteStore.h"

namespace cs::test {

inline constexpr const char* kTwoProducts = R"({"products": [
  {"name": "Hulk_Head", "licence": 0, "buyingPrice": 1.50, "marketPrice": 2.10,
   "sellingPrice": 1.80, "xp": 2, "clothing": false,
   "icon": {"shape": "ball", "colors": ["#5DA832", "#2F6B1A"]}},
  {"name": "Oat_Flakes", "licence": 1, "buyingPrice": 2.00, "marketPrice": 2.80,
   "sellingPrice": 2.40, "xp": 3, "clothing": false,
   "icon": {"shape": "box", "colors": ["#E8C170", "#8B5A2B"]}}
]})";

inline ProductLIst LoadTwoProducts() {
  ProductLIst catalog;
  std::string error;
  EXPECT_TRUE(content::LoadCatalog(kTwoProducts, "fixture.json", catalog, &error)) << error;
  return catalog;
}

// Every key the settings file holds; read once the store has been closed.
inline std::set<std::string> KeysOnDisk(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, SettingValue>> entries;
  auto store = SqliteStore::Open(file, &entries);
  std::set<std::string> keys;
  for (auto& [key, value] : entries) keys.insert(key);
  return keys;
}

}  // namespace cs::test
