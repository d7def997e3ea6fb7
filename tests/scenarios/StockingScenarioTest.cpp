// A stocking round played through the game: a delivery box of eight picked up, opened and emptied
// onto a rack level by hand, the empty box thrown into the trash bin, the store opened at the
// sign; after a restart on the same data the level holds its eight again, and a second box of the
// same product cannot top up the full level. And a level partly stocked from one box, topped up
// from the next.
#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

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

// A delivered box picked up, opened and carried to Rack1's second level, as a player does it.
std::string FetchBoxToTheLevel(const std::string& product) {
  return "spawn box " + product + "\n" + R"(wait 2
goto Box(Clone)
frames 3
press _interractButton
frames 2
press _openBoxButton
goto Fittings/Rack1/Shelf2
aim Fittings/Rack1/Shelf2
frames 3
)";
}

// Into the bin from just in front of it, looking across it at the computer.
const char* kThrowIntoTheBin = R"(goto 8.2 7.7
aim Computer
frames 3
press _throwButton
wait 1.5
)";

TEST(StockingScenario, AStockedLevelIsOfferedAgainToTheNextBoxForToppingUp) {
  TempDir data;
  std::string script = "pref set tutsDone int 1\nscene GamePlay\nframes 2\n";
  script += FetchBoxToTheLevel("Oat_Flakes");
  script += Repeat("press _interractButton\nframes 3\n", 4);
  script += "frames 30\n";
  script += kThrowIntoTheBin;
  script += "state => first thrown\n";
  script += "pref get Shelf2(-5.00, 1.00, 8.00)Count => saved count\n";
  // Another product line is offered the level too, and refused when placed.
  script += FetchBoxToTheLevel("Hulk_Head");
  script += "active _interractButton => offered to another product\n";
  script += "press _interractButton => placing another product\nframes 30\n";
  script += "shelf Fittings/Rack1/Shelf2 => after another product\n";
  script += kThrowIntoTheBin;
  script += FetchBoxToTheLevel("Oat_Flakes");
  script += "active _interractButton => offered to the same product\n";
  script += "press _interractButton\nframes 30\n";
  script += "shelf Fittings/Rack1/Shelf2 => topped up\n";
  auto run = PlayLabelled(data.path(), script);
  EXPECT_EQ(run["first thrown"]["state"]["carried"], nullptr);
  EXPECT_EQ(run["saved count"], 4);
  EXPECT_EQ(run["offered to another product"], true);
  EXPECT_EQ(run["placing another product"],
            json::parse(R"({"ok":true,"refused":"the shelf holds another product"})"));
  EXPECT_EQ(run["after another product"]["count"], 4);
  EXPECT_EQ(run["offered to the same product"], true);
  EXPECT_EQ(run["topped up"], json::parse(R"({"product":"Oat_Flakes","count":5})"));
}

// The level aimed at is the level stocked, the bottom ones too: seen from standing height their
// middle lies behind the board of the level above, and an aim at it stocked that level instead.
TEST(StockingScenario, TheAimedLevelIsTheOneStockedOnEveryLevelOfARackAndAFridge) {
  struct Case {
    const char* unit;
    int levels;
    const char* product;
  };
  for (Case c : {Case{"Rack2", 5, "Hulk_Head"}, Case{"Fridge1", 4, "Cola_Can"}}) {
    for (int aimed = 1; aimed <= c.levels; ++aimed) {
      for (bool fromTheUnit : {true, false}) {
        TempDir data;
        std::string unit = c.unit, level = unit + "/Shelf" + std::to_string(aimed);
        std::string script =
            "pref set tutsDone int 1\nscene GamePlay\nframes 2\nwalk 0 1 1.4\n"
            "spawn box " +
            std::string(c.product) +
            "\nwait 2\ngoto Box(Clone)\nframes 3\npress _interractButton\n"
            "frames 2\npress _openBoxButton\nframes 2\n" +
            (fromTheUnit ? "goto " + unit + "\naim " + level + "\n" : "goto " + level + "\n") +
            "frames 3\npress _interractButton\nframes 30\n";
        for (int l = 1; l <= c.levels; ++l)
          script += "shelf " + unit + "/Shelf" + std::to_string(l) + " => level " +
                    std::to_string(l) + "\n";
        auto r = PlayLabelled(data.path(), script);
        for (int l = 1; l <= c.levels; ++l)
          EXPECT_EQ(r["level " + std::to_string(l)]["count"], l == aimed ? 1 : 0)
              << level << (fromTheUnit ? " aimed at from before the unit" : " gone to")
              << ": level " << l;
      }
    }
  }
}

}  // namespace
}  // namespace cs::test
