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

}  // namespace
}  // namespace cs::test
