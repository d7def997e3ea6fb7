// What the game makes of a settings store it cannot trust: one lost at start (damaged and set
// aside, or not to be opened) beside a healthy saved world starts a normal run on that world
// instead of a guided run that would clear it; amounts no play reaches are dropped at start with
// a log line and read as their defaults, while a negative balance stays.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "GameProcess.h"
#include "TempDir.h"
#include "core/WorldFiles.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

using nlohmann::json;

// A paid rack and box, recorded in the world file before they arrive.
const char* kBuyARackAndABox =
    "pref set tutsDone int 1\n"
    "pref set PREF_MONEY_COUNT float 1000\n"
    "scene GamePlay\n"
    "frames 3\n"
    "press storeBasketButton\n"
    "press Hulk_Head/buyButton\n"
    "press tab1\n"
    "press Rack/buyButton\n"
    "press BuyAllProducts\n"
    "press OnClose\n"
    "frames 2\n"
    "quit\n";

size_t SavedEntries(const TempDir& dir) {
  std::string why;
  auto data = ReadGameData(ReadBytes(dir.path() / "gamedata.json"), &why);
  return data ? data->instantiatedObjects.size() : 0;
}

TEST(SettingsLossScenario, ALostSettingsStoreStartsANormalRunOnTheSavedWorld) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> lose;
    bool tutorial;  // a guided run, which clears the world
  } cases[] = {
      {"its first 16 bytes overwritten",
       [](const std::filesystem::path& db) {
         std::string bytes = ReadBytes(db);
         bytes.replace(0, 16, std::string(16, 'x'));
         WriteBytes(db, bytes);
       },
       false},
      {"a folder where the file should be",
       [](const std::filesystem::path& db) {
         std::filesystem::remove(db);
         std::filesystem::create_directory(db);
       },
       false},
      // A store that is simply not there is a healthy new one: the guided run clears the world.
      {"no store at all", [](const std::filesystem::path& db) { std::filesystem::remove(db); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    PlayLabelled(dir.path(), kBuyARackAndABox);
    ASSERT_EQ(SavedEntries(dir), 2u);
    for (const char* log : {"settings.db-wal", "settings.db-shm"})
      std::filesystem::remove(dir.path() / log);
    c.lose(dir.path() / "settings.db");
    auto after = PlayLabelled(dir.path(),
                              "scene GamePlay\n"
                              "wait 3\n"
                              "state => state\n"
                              "pref get tuts => tuts\n"
                              "pref get tutsDone => tutsDone\n"
                              "objects => objects\n"
                              "quit\n");
    EXPECT_EQ(after["state"]["state"]["isTutorial"], c.tutorial);
    int racks = 0, boxes = 0;
    for (const json& o : after["objects"]) {
      racks += o["name"] == "Rack";
      boxes += o["name"] == "Box(Clone)";
    }
    std::string log = ReadBytes(dir.path() / "cornershop.log");
    if (c.tutorial) {
      EXPECT_EQ(SavedEntries(dir), 0u);
    } else {
      EXPECT_EQ(after["tuts"], 1);
      EXPECT_EQ(after["tutsDone"], 1);
      EXPECT_EQ(racks, 1);
      EXPECT_EQ(boxes, 1);
      EXPECT_EQ(SavedEntries(dir), 2u);
      EXPECT_THAT(log, ::testing::HasSubstr("a normal run goes on with the saved world"));
    }
  }
}

TEST(SettingsLossScenario, AmountsNoPlayReachesAreIgnoredWithALogLineAndNegativesStay) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* key;
    float stored;
    json after;  // what the game reads once started (null: never written)
  } cases[] = {
      // Stored as NULL, as a NaN is.
      {"PREF_MONEY_COUNT", nan, 100.0},
      {"PREF_MONEY_COUNT", inf, 100.0},
      {"PREF_MONEY_COUNT", -2e9f, 100.0},
      {"PREF_MONEY_COUNT", -50.f, -50.0},
      {"XP", 1e10f, nullptr},
      {"amountused", -inf, nullptr},
      {"productsselling", nan, nullptr},
      {"totalTimeInMinutes", 5e9f, nullptr},
      {"adCashierTime", nan, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " stored as " + std::to_string(c.stored));
    TempDir dir;
    SettingsStore::ResetForTests();
    ASSERT_TRUE(SettingsStore::Open(dir.path() / "settings.db"));
    SettingsStore::SetInt("tutsDone", 1);
    SettingsStore::SetFloat(c.key, c.stored);
    SettingsStore::Close();
    SettingsStore::ResetForTests();
    auto r = PlayLabelled(dir.path(), std::string("scene GamePlay\n"
                                                  "frames 3\n"
                                                  "state => state\n"
                                                  "pref get ") +
                                          c.key + " => value\nquit\n");
    EXPECT_EQ(r["value"], c.after);
    if (std::string(c.key) == "PREF_MONEY_COUNT") {
      EXPECT_EQ(r["state"]["state"]["money"], c.after);
    }
    bool dropped = !std::isfinite(c.stored) || std::fabs(c.stored) > 1e9f;
    EXPECT_EQ(ReadBytes(dir.path() / "cornershop.log").find("Settings key " + std::string(c.key)) !=
                  std::string::npos,
              dropped);
  }
}

}  // namespace
}  // namespace cs::test
