// The key table against the names the game has always stored: a settings store written by an
// earlier game after some play (tests/core/data/played_settings.db, made by the script beside
// it) is read by this one, every value under the key it was written as; and a stored name is
// told apart from a misspelt one.
#include "core/StoredKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <variant>

#include "TempDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs {
namespace {

using stored::Kind;
using stored::Part;

class StoredKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { SettingsStore::ResetForTests(); }
  void TearDown() override { SettingsStore::ResetForTests(); }
};

// The store an earlier game wrote, opened from a copy so the fixture stays as it was.
void OpenPlayedStore(const test::TempDir& dir) {
  std::filesystem::path copy = dir / "settings.db";
  std::filesystem::copy_file(
      std::filesystem::path(CS_SOURCE_DIR) / "tests/core/data/played_settings.db", copy);
  ASSERT_TRUE(SettingsStore::Open(copy));
  ASSERT_FALSE(SettingsStore::LostAtOpen());
}

TEST_F(StoredKeysTest, AStoreWrittenAfterSomePlayReadsUnderTheTablesKeys) {
  test::TempDir dir;
  OpenPlayedStore(dir);
  // What that game wrote, read through the keys this one uses: a renamed key reads its default.
  const std::string level = "Shelf3(-2.00, 1.00, 8.00)";
  const struct {
    const char* name;
    std::function<std::variant<int32_t, float, std::string>()> read;
    std::variant<int32_t, float, std::string> written;
  } cases[] = {
      {"PREF_MONEY_COUNT", [] { return stored::Get(stored::kMoney); }, 1716.f},
      {"XP", [] { return stored::Get(stored::kExperience); }, 16.f},
      {"_level", [] { return stored::Get(stored::kLevel); }, 6},
      {"energy", [] { return stored::Get(stored::kEnergy); }, 100},
      {"energyfill", [] { return stored::Get(stored::kEnergyFilled); }, 1},
      {"doubleSpeed", [] { return stored::Get(stored::kDoubleSpeed); }, 1},
      {"amountused", [] { return stored::Get(stored::kSpentToday); }, 0.f},
      {"productsselling", [] { return stored::Get(stored::kTakenToday); }, 0.f},
      {"daycounter", [] { return stored::Get(stored::kDayNumber); }, 2},
      {"endday1", [] { return stored::Get(stored::kDayEndPointerShown); }, 1},
      {"cashierOn", [] { return stored::Get(stored::kPaidCashierOn); }, 1},
      {"totalTimeInMinutes", [] { return stored::Get(stored::kPaidShiftLeft); }, 691.652893f},
      {"ownCashier", [] { return stored::Get(stored::kCashierServiceInUse); }, 1},
      {"license1", [] { return stored::Get(stored::kLicence.For(1)); }, 1},
      {"_service1", [] { return stored::Get(stored::kService.For(1)); }, 1},
      {"frombasket", [] { return stored::Get(stored::kBasketHintUsed); }, 1},
      {"tuts", [] { return stored::Get(stored::kTutorialOver); }, 1},
      {"tutsDone", [] { return stored::Get(stored::kTutorialDone); }, 1},
      {"firstactive", [] { return stored::Get(stored::kSplashSeen); }, 1},
      {"music", [] { return stored::Get(stored::kMusic); }, 0},
      {"sound", [] { return stored::Get(stored::kSound); }, 1},
      {"vibration", [] { return stored::Get(stored::kVibration); }, 1},
      {"lookSensitivity", [] { return stored::Get(stored::kLookSensitivity); }, 0.3f},
      {"invertLook", [] { return stored::Get(stored::kInvertLook); }, 1},
      {"fieldOfView", [] { return stored::Get(stored::kFieldOfView); }, 65.f},
      {"hudScale", [] { return stored::Get(stored::kHudScale); }, 105},
      {"contrastTags", [] { return stored::Get(stored::kContrastTags); }, 1},
      {"adsMode", [] { return stored::Get(stored::kAdsMode); }, std::string("cancel")},
      {"Hulk_HeadPREF_PICKED_PRICE",
       [] { return stored::Get(stored::kPickedPrice.For("Hulk_Head", -1.f)); }, 2.f},
      {"Shelf3(-2.00, 1.00, 8.00)product",
       [&] { return stored::Get(stored::kShelfProduct.For(level)); }, std::string("Hulk_Head")},
      {"Shelf3(-2.00, 1.00, 8.00)Count",
       [&] { return stored::Get(stored::kShelfCount.For(level)); }, 0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SettingsStore::HasKey(c.name)) << c.name << " is missing from the fixture";
    EXPECT_EQ(c.read(), c.written) << c.name;
  }
}

// Every name in the store belongs to a row of the table, with the kind it was written as.
TEST_F(StoredKeysTest, EveryKeyOfThePlayedStoreHasItsRowAndKind) {
  test::TempDir dir;
  OpenPlayedStore(dir);
  std::vector<std::string> names = SettingsStore::Keys();
  ASSERT_GT(names.size(), 30u);
  for (const std::string& name : names) {
    const stored::Row* row = stored::RowOf(name);
    ASSERT_NE(row, nullptr) << '"' << name << "\" is stored but not in the table";
    auto value = SettingsStore::Lookup(name);
    ASSERT_TRUE(value.has_value()) << name;
    Kind kind = std::holds_alternative<int32_t>(*value) ? Kind::integer
                : std::holds_alternative<float>(*value) ? Kind::real
                                                        : Kind::text;
    EXPECT_EQ(row->kind, kind) << name;
  }
}

TEST_F(StoredKeysTest, AStoredNameIsToldFromOneThatOnlyLooksLikeIt) {
  const struct {
    const char* name;
    const char* before;  // the row it belongs to; null for none
    const char* after;
    Part part;
  } cases[] = {
      {"energy", "energy", "", Part::none},
      {"license", "license", "", Part::none},  // the fixed key, not a licence
      {"license12", "license", "", Part::number},
      {"_service2", "_service", "", Part::number},
      {"Hulk_HeadPREF_PICKED_PRICE", "", "PREF_PICKED_PRICE", Part::name},
      {"Shelf3(5.00, 2.00, -7.00)Count", "", "Count", Part::shelfLevel},
      {"Shelf3(5.00, 2.00, -7.00)product", "", "product", Part::shelfLevel},
      {"Rack (2)/Shelf1(-0.00, 0.00, 12.00)Count", "", "Count", Part::shelfLevel},
      {"-4052product", "", "product", Part::number},  // a box's per-run id
      {"312Count", "", "Count", Part::number},
      {"piecePose Rack2", "piecePose ", "", Part::name},
      {"Energy", nullptr, nullptr, Part::none},
      {"energy ", nullptr, nullptr, Part::none},
      {"licenseX", nullptr, nullptr, Part::none},
      {"_service", nullptr, nullptr, Part::none},
      {"PREF_PICKED_PRICE", nullptr, nullptr, Part::none},  // no product
      {"Shelf3(5.0, 2.00, -7.00)Count", nullptr, nullptr, Part::none},
      {"Shelf3(5.00, 2.00)Count", nullptr, nullptr, Part::none},
      {"(5.00, 2.00, -7.00)Count", nullptr, nullptr, Part::none},
      {"Count", nullptr, nullptr, Part::none},
  };
  for (const auto& c : cases) {
    const stored::Row* row = stored::RowOf(c.name);
    if (!c.before) {
      EXPECT_EQ(row, nullptr) << c.name << " taken for " << row->before << "..." << row->after;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->before, c.before) << c.name;
    EXPECT_EQ(row->after, c.after) << c.name;
    EXPECT_EQ(row->part, c.part) << c.name;
  }
}

// Two fixed keys of one name, or two families of one shape, would share their values.
TEST_F(StoredKeysTest, NoTwoRowsShareANameOrAShape) {
  std::set<std::tuple<std::string_view, std::string_view, Part>> seen;
  for (const stored::Row& row : stored::Table())
    EXPECT_TRUE(seen.emplace(row.before, row.after, row.part).second)
        << row.before << "..." << row.after;
}

}  // namespace
}  // namespace cs
