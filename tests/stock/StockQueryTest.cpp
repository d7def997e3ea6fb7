// The driver's stock query the kill test counts by: it says the store has settled only once the
// start has made every saved box again, one a second, and each has filled, so a count never
// misses a box still on its way.
#include <gtest/gtest.h>

#include "GameSession.h"
#include "StockLedger.h"
#include "TempDir.h"
#include "core/WorldFiles.h"

namespace cs::test {
namespace {

TEST(StockQuery, SettledOnlyOnceEverySavedBoxIsMadeAndFilled) {
  TempDir data;
  GameData saved;
  // Two delivered boxes, and a paid one whose record says 9 where the box holds 8.
  for (int quantity : {8, 5, 9})
    saved.instantiatedObjects.push_back(
        {"Hulk_Head", {2.0f + quantity / 4.0f, 0.2f, 3.0f}, Quaternion::identity(), quantity});
  WriteBytes(data.path() / "gamedata.json", WriteGameData(saved));
  GameSession game(data.path());
  game.Value("pref set tutsDone int 1");
  game.Value("scene GamePlay");
  EXPECT_EQ(game.Value("stock")["settled"], false) << "the boxes come one a second";
  ASSERT_TRUE(WaitUntilSettled(game, 30));
  StoreCount count;
  CountStock(game.Value("stock"), count);
  EXPECT_EQ(count.products, (Tally{{"Hulk_Head", 21}}));
  game.Quit();
}

// A box counts the order it brings from the moment it stands in the store: one thrown in the bin
// before its fill takes its order with it, and a count that saw it empty would lose the order.
TEST(StockQuery, ABoxCountsItsOrderBeforeItsFill) {
  TempDir data;
  GameData saved;
  saved.instantiatedObjects.push_back({"Hulk_Head", {3.0f, 0.2f, 3.0f}, Quaternion::identity(), 6});
  WriteBytes(data.path() / "gamedata.json", WriteGameData(saved));
  GameSession game(data.path());
  game.Value("pref set tutsDone int 1");
  game.Value("scene GamePlay");
  nlohmann::json box;
  for (int frame = 0; frame < 600 && box.is_null(); ++frame) {
    nlohmann::json stock = game.Value("stock");
    if (!stock["boxes"].empty() && stock["settled"] == false) box = stock["boxes"][0];
    game.Value("frames 1");
  }
  ASSERT_FALSE(box.is_null()) << "the saved box was never seen before its fill";
  EXPECT_EQ(box["count"], 6);
  game.Quit();
}

}  // namespace
}  // namespace cs::test
