// A stocking round played through the game: a delivery box of eight picked up, opened and emptied
// onto a rack level by hand, the empty box thrown into the trash bin, the store opened at the
// sign; after a restart on the same data the level holds its eight again, and a second box of the
// same product cannot top up the full level.
#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

std::string Repeat(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

TEST(StockingScenario, EightProductsStockedByHandAreOnTheirLevelAfterARestart) {
  TempDir data;
  // The level's count as the game saves it: the key carries the level's rounded position.
  const std::string count = "pref get Shelf3(-2.00, 1.00, 8.00)Count";
  auto first = PlayLabelled(data.path(),
                            "pref set tutsDone int 1\n"
                            "scene GamePlay\n"
                            "frames 2\n"
                            "walk 0 1 1.4\n"
                            "frames 3\n"
                            "state => inside\n"
                            "spawn box Hulk_Head\n"
                            "wait 2\n"
                            "objects box => boxes before\n"
                            "goto Box(Clone)\n"
                            "frames 3\n"
                            "text Box(Clone)/Canvas/count => box label count\n"
                            "press _interractButton\n"
                            "frames 2\n"
                            "state => carrying\n"
                            "press _openBoxButton\n"
                            "frames 2\n"
                            "goto Rack2/Shelf3\n"
                            "frames 3\n" +
                                Repeat("press _interractButton\nframes 3\n", 8) + "frames 30\n" +
                                count + " => stocked\n" +
                                "text Rack2/Shelf3/priceTag/price => price tag\n"
                                "active _throwButton => throw offered\n"
                                // Just in front of the bin, looking across it at the computer: the
                                // box is held level above the bin and drops into it.
                                "goto 8.2 7.7\n"
                                "aim Computer\n"
                                "frames 3\n"
                                "press _throwButton\n"
                                "wait 1.5\n"
                                "state => thrown\n"
                                "objects box => boxes after\n"
                                "goto SignBoard\n"
                                "frames 3\n"
                                "press _interractButton\n"
                                "frames 2\n"
                                "state => opened\n"
                                "quit\n");
  EXPECT_EQ(first["inside"]["state"]["insideStore"], true);
  EXPECT_EQ(first["box label count"], "8");
  EXPECT_EQ(first["carrying"]["state"]["carried"], "Box(Clone)");
  EXPECT_EQ(first["stocked"], 8);
  EXPECT_EQ(first["price tag"], "1.80$");
  EXPECT_EQ(first["throw offered"], true);
  EXPECT_EQ(first["thrown"]["state"]["carried"], nullptr);
  EXPECT_EQ(first["boxes after"].size() + 1, first["boxes before"].size())
      << "the thrown box is still in the world: " << first["boxes after"].dump();
  EXPECT_EQ(first["opened"]["state"]["storeState"], "open");

  auto second = PlayLabelled(data.path(),
                             "scene GamePlay\n"
                             "wait 3.5\n"
                             "pref get tutsDone => tutorial done\n"
                             "state => restarted\n"
                             "goto Rack2/Shelf3\n"
                             "frames 3\n" +
                                 count + " => restored\n" +
                                 "text Rack2/Shelf3/priceTag/price => restored price tag\n"
                                 "objects box => boxes\n"
                                 "spawn box Hulk_Head\n"
                                 "wait 2\n"
                                 "goto Box(Clone)\n"
                                 "frames 3\n"
                                 "press _interractButton\n"
                                 "frames 2\n"
                                 "press _openBoxButton\n"
                                 "goto Rack2/Shelf3\n"
                                 "frames 3\n"
                                 "press _interractButton => topping up\n" +
                                 count + " => after topping up\n" + "quit\n");
  EXPECT_EQ(second["tutorial done"], 1);
  EXPECT_EQ(second["restored"], 8);
  EXPECT_EQ(second["restored price tag"], "1.80$");
  EXPECT_EQ(second["boxes"].size(), first["boxes after"].size());
  EXPECT_EQ(second["restarted"]["state"]["storeState"], "closed");
  EXPECT_EQ(second["restarted"]["state"]["insideStore"], false);
  EXPECT_EQ(second["topping up"], json::parse(R"({"ok":true,"refused":"the shelf is full"})"));
  EXPECT_EQ(second["after topping up"], 8);
}

}  // namespace
}  // namespace cs::test
