// Stock and money kept exactly once through the ways a run stops, played through the player's own
// presses: an order paid and killed at once keeps both its payment and its delivery; a box picked
// up before its fill, stocked and binned, does not come back; a carried box (held, stocked from,
// thrown) is there once with what it holds whenever the run is killed or quit; products in
// shoppers' hands come back to their level after a quit or a kill; and a sale paid while other
// shoppers hold products does not take theirs off the level.
#include <gmock/gmock.h>

#include "DeskScript.h"
#include "GameProcess.h"
#include "GameSession.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

const char* kLevel = "Fittings/Rack2/Shelf3";
const char* kLevelKey = "Shelf3(-2.00, 1.00, 8.00)";

int Named(const json& objects, const std::string& name) {
  int n = 0;
  for (const json& o : objects) n += o["name"] == name;
  return n;
}

int Held(const json& customers) {
  int n = 0;
  for (const json& c : customers) n += static_cast<int>(c["held"].size());
  return n;
}

// What a restart on the data finds: the level, the boxes lying about and, when there is exactly
// one, its label's count.
struct Found {
  int level = -1;
  int boxes = 0;
  std::string boxHolds;
  double money = 0;
};

Found Restart(const TempDir& data) {
  auto r = PlayLabelled(data.path(), std::string("scene GamePlay\nwait 3.5\nshelf ") + kLevel +
                                         " => level\nobjects box => boxes\nstate => state\nquit\n");
  Found f;
  f.level = r["level"]["count"];
  f.boxes = Named(r["boxes"], "Box(Clone)");
  f.money = r["state"]["state"]["money"];
  if (f.boxes == 1) {
    auto label = PlayLabelled(data.path(),
                              "scene GamePlay\nwait 3.5\nwalk 0 1 1.4\ngoto Box(Clone)\nframes 3\n"
                              "text Box(Clone)/Canvas/count => count\nquit\n");
    f.boxHolds = label["count"];
  }
  return f;
}

const char* kNormalRunInside =
    "pref set tutsDone int 1\n"
    "scene GamePlay\n"
    "frames 2\n"
    "walk 0 1 1.4\n"
    "frames 3\n";

// A delivered box taken up, `wait` seconds after it arrived, and opened at the level.
std::string CarryBoxToTheLevel(const std::string& wait) {
  return "spawn box Hulk_Head\nwait " + wait +
         "\ngoto Box(Clone)\nframes 3\npress _interractButton\nframes 2\n"
         "press _openBoxButton\nframes 2\ngoto " +
         kLevel + "\naim " + kLevel + "\nframes 3\n";
}

std::string Stock(int n) {
  return Repeat("press _interractButton\nframes 3\n", n);
}

// Away from the levels, where the throw button is offered.
const std::string kAside = "goto -4 12\nframes 3\n";

const char* kIntoTheBin = "goto 8.2 7.7\naim Computer\nframes 3\npress _throwButton\nwait 1.5\n";

TEST(StockKeptScenario, AnOrderPaidAndKilledAtOnceKeepsBothItsPaymentAndItsDelivery) {
  // A box of Hulk_Head (12) and a rack (200) from a thousand: the kill comes before the frame's
  // settings commit, or just after the frame.
  for (const char* after : {"", "frames 1\n", "frames 3\n"}) {
    TempDir data;
    auto first = PlayLabelled(data.path(), std::string("pref set tutsDone int 1\n"
                                                       "pref set PREF_MONEY_COUNT float 1000\n"
                                                       "scene GamePlay\n"
                                                       "frames 3\n"
                                                       "press storeBasketButton\n"
                                                       "press Hulk_Head/buyButton\n"
                                                       "press tab1\n"
                                                       "press Rack/buyButton\n"
                                                       "press BuyAllProducts => pay\n"
                                                       "pref get PREF_MONEY_COUNT => money\n") +
                                               after + "kill\n");
    ASSERT_EQ(first["pay"], json::parse(R"({"ok":true})"));
    ASSERT_EQ(first["money"], 788);
    auto second = PlayLabelled(data.path(),
                               "scene GamePlay\n"
                               "wait 3\n"
                               "pref get PREF_MONEY_COUNT => money\n"
                               "pref get amountused => spent\n"
                               "objects box => boxes\n"
                               "objects Furniture => furniture\n"
                               "quit\n");
    EXPECT_EQ(second["money"], 788) << "killed after '" << after << "'";
    EXPECT_EQ(second["spent"], 212) << after;
    EXPECT_EQ(Named(second["boxes"], "Box(Clone)"), 1) << after;
    EXPECT_EQ(Named(second["furniture"], "Rack"), 1) << after;
  }
}

TEST(StockKeptScenario, ABoxStockedAndBinnedIsGoneWhetherTakenUpBeforeItsFillOrLongAfter) {
  struct Case {
    const char* wait;  // after the box arrives, before it is taken up
    const char* stop;
  };
  for (Case c :
       {Case{"0.05", "quit"}, Case{"0.05", "kill"}, Case{"32", "quit"}, Case{"32", "kill"}}) {
    TempDir data;
    auto first = PlayLabelled(
        data.path(), std::string(kNormalRunInside) + CarryBoxToTheLevel(c.wait) +
                         // Filled in the hand, if it was not yet.
                         "wait 2\n" + Stock(8) + "frames 30\nshelf " + kLevel + " => stocked\n" +
                         kIntoTheBin + "objects box => left\nframes 3\n" + c.stop + "\n");
    ASSERT_EQ(first["stocked"]["count"], 8) << c.wait;
    ASSERT_EQ(Named(first["left"], "Box(Clone)"), 0) << c.wait;
    Found after = Restart(data);
    EXPECT_EQ(after.level, 8) << c.wait << " " << c.stop;
    EXPECT_EQ(after.boxes, 0) << "taken up after " << c.wait << " s, then " << c.stop;
  }
}

TEST(StockKeptScenario, ACarriedBoxIsThereOnceWithWhatItHoldsWhenTheRunStops) {
  struct Case {
    const char* what;
    std::string steps;  // with the open box at the level
    int level;
    int boxes;
    const char* holds;
    const char* stop = "kill";
  };
  const std::vector<Case> cases = {
      {"held", "", 0, 1, "8"},
      {"three stocked", Stock(3) + "frames 30\n", 3, 1, "5"},
      {"three stocked, at once", Stock(3), 3, 1, "5"},
      {"three stocked, one taken back", Stock(3) + "frames 30\npress takeBackButton\nframes 3\n", 2,
       1, "6"},
      {"three stocked, thrown, killed before the release",
       Stock(3) + "frames 30\n" + kAside + "press _throwButton\nframes 5\n", 3, 1, "5"},
      {"three stocked, thrown", Stock(3) + "frames 30\n" + kAside + "press _throwButton\nwait 2\n",
       3, 1, "5"},
      {"emptied", Stock(8) + "frames 30\n", 8, 0, ""},
      {"three stocked, quit while held", Stock(3) + "frames 30\n", 3, 1, "5", "quit"},
  };
  for (const Case& c : cases) {
    TempDir data;
    auto first = PlayLabelled(data.path(), std::string(kNormalRunInside) + CarryBoxToTheLevel("2") +
                                               c.steps + "state => state\nkill\n");
    ASSERT_FALSE(first["state"].is_null()) << c.what;
    Found after = Restart(data);
    EXPECT_EQ(after.level, c.level) << c.what;
    EXPECT_EQ(after.boxes, c.boxes) << c.what;
    EXPECT_EQ(after.boxHolds, c.holds) << c.what;
  }
}

TEST(StockKeptScenario, ProductsInShoppersHandsComeBackToTheirLevelAfterAQuitOrAKill) {
  // Three at 2.10 are soon all in shoppers' hands, the level empty; of eight, some are.
  struct Case {
    int stocked;
    const char* stop;
  };
  for (Case c : {Case{3, "quit"}, Case{3, "kill"}, Case{8, "quit"}, Case{8, "kill"}}) {
    TempDir data;
    auto first = PlayLabelled(
        data.path(), std::string("pref set tutsDone int 1\n"
                                 "pref set Hulk_HeadPREF_PICKED_PRICE float 2.10\n"
                                 "pref set \"") +
                         kLevelKey + "product\" string Hulk_Head\npref set \"" + kLevelKey +
                         "Count\" int " + std::to_string(c.stocked) +
                         "\nscene GamePlay\nframes 2\nwait 2\ngoto SignBoard\nframes 3\n"
                         "press _interractButton\nwait 25\n"
                         "customers => customers\nshelf " +
                         kLevel + " => left\nstate => state\nframes 3\n" + c.stop + "\n");
    int left = first["left"]["count"];
    int held = Held(first["customers"]);
    ASSERT_GT(held, 0) << first["customers"].dump();
    if (c.stocked == 3) {
      ASSERT_EQ(left, 0);
      ASSERT_EQ(held, 3);
    }
    ASSERT_EQ(first["state"]["state"]["money"], 100) << "nothing was paid for";
    Found after = Restart(data);
    EXPECT_EQ(after.level, c.stocked) << c.stocked << " stocked, " << c.stop;
    EXPECT_EQ(after.boxes, 0) << c.stocked << " stocked, " << c.stop;
  }
}

TEST(StockKeptScenario, ASalePaidWhileOthersHoldProductsLeavesTheirsOnTheLevelThroughAKill) {
  TempDir data;
  int sold = 0;
  int heldByOthers = 0;
  double money = 0;
  {
    GameSession game(data.path());
    for (const std::string& line :
         {std::string("pref set tutsDone int 1"),
          std::string("pref set Hulk_HeadPREF_PICKED_PRICE float 2.00"),
          std::string("pref set \"") + kLevelKey + "product\" string Hulk_Head",
          std::string("pref set \"") + kLevelKey + "Count\" int 8", std::string("scene GamePlay"),
          std::string("wait 2")})
      game.Value(line);
    ASSERT_NO_FATAL_FAILURE(OpenAndWaitForTheFirstAtDesk(game));
    ASSERT_NO_FATAL_FAILURE(TakeDesk(game));
    game.Value("wait 1");
    json desk = game.Value("checkout");
    ASSERT_FALSE(desk["products"].empty());
    for (const json& p : desk["products"]) {
      ASSERT_EQ(game.Send("tap " + p["id"].get<std::string>()), json::parse(R"({"ok":true})"));
      ++sold;
    }
    game.Value("wait 1.2");
    ASSERT_NO_FATAL_FAILURE(PayAtDesk(game, Cents(game.Value("checkout")["total"])));
    game.Value("frames 3");
    money = game.Value("state")["state"]["money"];
    // Others in the store hold some of what the first one did not buy.
    json customers = game.Value("customers");
    heldByOthers = Held(customers);
    ASSERT_GT(heldByOthers, 0) << customers.dump();
    game.Kill();
  }
  Found after = Restart(data);
  EXPECT_EQ(after.level, 8 - sold) << sold << " sold, " << heldByOthers << " held by others";
  EXPECT_EQ(after.boxes, 0);
  EXPECT_EQ(after.money, money) << "the sale's money and its level commit together";
}

}  // namespace
}  // namespace cs::test
