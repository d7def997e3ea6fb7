// The computer store played through the driver on a normal run: the panel opened by the player's
// own press, a cart of three boxes and a rack, the pay rule at the balance, and a licence bought
// with exactly its price, after which its card offers nothing to buy.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// Common opening for scripts that need money to spend. The preferences come before the scene line
// so that the scene starts with them, and the labels `open` and `shown` are in the results of
// every script built on it.
const char* kOpenWithAThousand =
    "pref set tutsDone int 1\n"
    "pref set PREF_MONEY_COUNT float 1000\n"
    "scene GamePlay\n"
    "frames 3\n"
    "press storeBasketButton => open\n"
    "active StoreHandling => shown\n";

// The quantity starts at one, so two presses on plus make three boxes. At 12 each with a rack at
// 200 the cart is 3 * 12 + 200 = 236, which leaves 764 of the thousand. The waits add up to 29,
// 31, 34 and 121 seconds after payment, placed around deliveries due at 30, 60, 90 and 120.
TEST(StoreScenario, ACartOfThreeBoxesAndARackIsPaidAndArrivesOneItemEveryThirtySeconds) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), std::string(kOpenWithAThousand) +
                                        "press Hulk_Head/PlusFunctionality\n"
                                        "press Hulk_Head/PlusFunctionality\n"
                                        "text Hulk_Head/quantityText => quantity\n"
                                        "press Hulk_Head/buyButton => add boxes\n"
                                        "press tab1\n"
                                        "press Rack/buyButton => add rack\n"
                                        "text totalValue => total\n"
                                        "text Hulk_Head/count => box count\n"
                                        "press BuyAllProducts => pay\n"
                                        "pref get PREF_MONEY_COUNT => money\n"
                                        "pref get amountused => spent\n"
                                        "text totalValue => total after\n"
                                        "deliveries => queued at first\n"
                                        "wait 29\n"
                                        "deliveries => before the first\n"
                                        "wait 2\n"
                                        "deliveries => after the first\n"
                                        "wait 3\n"
                                        "text Box(Clone)/Canvas/count => first box holds\n"
                                        "wait 87\n"
                                        "deliveries => after all\n"
                                        "objects Furniture => furniture\n");
  EXPECT_EQ(r["open"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["shown"], true);
  EXPECT_EQ(r["quantity"], "3");
  EXPECT_EQ(r["add boxes"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["add rack"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["total"], "236$");
  // Counted in products, not boxes: three boxes of eight.
  EXPECT_EQ(r["box count"], "24 pcs");
  EXPECT_EQ(r["pay"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["money"], 764);
  EXPECT_EQ(r["spent"], 236);
  EXPECT_EQ(r["total after"], "0$");
  // Keeps the queue's own order, so the check below covers the order of delivery as well as what
  // was bought.
  auto kinds = [](const json& d) {
    std::vector<std::string> out;
    for (auto& q : d["queued"]) out.push_back(q["kind"]);
    return out;
  };
  // Boxes first, one item every 30 seconds of game time.
  EXPECT_THAT(kinds(r["queued at first"]),
              ::testing::ElementsAre("box", "box", "box", "furniture"));
  EXPECT_EQ(r["before the first"]["queued"].size(), 4u);
  EXPECT_EQ(r["after the first"]["queued"].size(), 3u);
  // Read at 34 seconds, when one delivered box has arrived and the second is not due until 60. The
  // three seconds since the previous reading give the box time to be filled.
  EXPECT_EQ(r["first box holds"], "8");
  EXPECT_EQ(r["after all"]["queued"].size(), 0u);
  std::vector<std::string> pieces;
  for (auto& o : r["furniture"]) pieces.push_back(o["name"]);
  // Asks only that a rack is among the pieces, so other furniture in the list does not matter.
  EXPECT_THAT(pieces, ::testing::Contains("Rack"));
}

// The panel is reached here by walking up to the computer and using it, not by a button on the
// screen. The joystick stands for the player's controls: hidden while the panel is open and back
// once it is closed.
TEST(StoreScenario, TheComputerOpensTheStoreOnItsProductsAndCloseGivesTheControlsBack) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "scene GamePlay\n"
                        "frames 3\n"
                        "goto Computer\n"
                        "aim Computer\n"
                        "frames 3\n"
                        "press _interractButton => computer\n"
                        "active StoreHandling => shown\n"
                        "active productsTab => products\n"
                        "active topUpTab => top up\n"
                        "active _joyStick => joystick while open\n"
                        "press OnClose\n"
                        "active StoreHandling => shown after close\n"
                        "active _joyStick => joystick after close\n");
  EXPECT_EQ(r["computer"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["shown"], true);
  EXPECT_EQ(r["products"], true);
  EXPECT_EQ(r["top up"], false);
  EXPECT_EQ(r["joystick while open"], false);
  EXPECT_EQ(r["shown after close"], false);
  EXPECT_EQ(r["joystick after close"], true);
}

// A fresh data directory and a new run for each case keep a tab opened by one way in from deciding
// what the next one shows.
TEST(StoreScenario, EachWayInOpensTheStoreOnItsOwnTab) {
  const struct {
    const char* press;
    const char* tab;
  } cases[] = {
      {"storeBasketButton", "productsTab"},
      {"moneyPanel", "topUpTab"},
      {"energyPanel", "topUpTab"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    auto r = PlayLabelled(dir.path(), std::string("pref set tutsDone int 1\n"
                                                  "scene GamePlay\n"
                                                  "frames 3\n"
                                                  "press ") +
                                          c.press + " => press\nactive " + c.tab +
                                          " => tab\nactive storeBasketButton => basket\n");
    EXPECT_EQ(r["press"], json::parse(R"({"ok":true})")) << c.press;
    EXPECT_EQ(r["tab"], true) << c.press;
    EXPECT_EQ(r["basket"], false) << c.press << ": the store has the player";
  }
}

// The same script runs twice on one data directory, so the only difference between the runs is
// what the first one saved. `frombasket` is that memory: it reads 1 after the first press, and
// both the second press and the relaunch then open on another tab.
TEST(StoreScenario, AtLevelSixTheBasketOpensOnTheLicencesOnceEverNotOncePerLaunch) {
  TempDir dir;
  const char* kPressBasket =
      "pref set tutsDone int 1\n"
      "pref set _level int 6\n"
      "scene GamePlay\n"
      "frames 3\n"
      "press storeBasketButton\n"
      "active licencesTab => licences\n"
      "active basketHand => hand\n"
      "pref get frombasket => stored\n"
      "press OnClose\n"
      "press storeBasketButton\n"
      "active licencesTab => licences again\n"
      "quit\n";
  auto first = PlayLabelled(dir.path(), kPressBasket);
  EXPECT_EQ(first["licences"], true);
  // The hand that points at the basket is already gone once the basket has been pressed.
  EXPECT_EQ(first["hand"], false);
  EXPECT_EQ(first["stored"], 1);
  // The second press comes in the same run, after the store was closed, so the licences are not
  // repeated within a launch either.
  EXPECT_EQ(first["licences again"], false);
  auto relaunched = PlayLabelled(dir.path(), kPressBasket);
  EXPECT_EQ(relaunched["licences"], false) << "shown once per installation";
}

TEST(StoreScenario, TheStoreOpenedWithNothingOnItsShelvesSaysHowToGetStock) {
  const struct {
    const char* what;
    const char* before;
    // A JSON value and not a string, because the stocked case expects null, meaning that no
    // information is shown, which an empty string would not equal.
    nlohmann::json information;
  } cases[] = {
      {"empty shelves", "", "Fill racks by ordering products"},
      {"a stocked level",
       "spawn box Hulk_Head\nwait 2\ngoto Box(Clone)\nframes 3\npress _interractButton\n"
       "frames 2\npress _openBoxButton\nframes 2\ngoto Rack2/Shelf3\nframes 3\n"
       "press _interractButton\nframes 3\ngoto 8.2 7.7\naim Computer\nframes 3\n"
       "press _throwButton\nwait 1.5\n",
       nullptr},
  };
  for (const auto& c : cases) {
    TempDir dir;
    auto r = PlayLabelled(dir.path(), std::string("pref set tutsDone int 1\n"
                                                  "scene GamePlay\n"
                                                  "wait 2\n") +
                                          c.before +
                                          "goto SignBoard\n"
                                          "frames 3\n"
                                          "press _interractButton\n"
                                          "wait 2\n"
                                          "state => state\n");
    // The store opens in both cases: the advice about empty shelves informs the player and does
    // not hold the opening back.
    EXPECT_EQ(r["state"]["state"]["storeState"], "open") << c.what;
    EXPECT_EQ(r["state"]["state"]["information"], c.information) << c.what;
  }
}

// Five products, a rack and a fridge make seven lines, so page one holds the five products and
// page two the two pieces of furniture. Removing from the end then takes the cart to six lines,
// which still need two pages, and to five, which need one.
TEST(StoreScenario, ACartOfSevenLinesShowsThemFiveAPage) {
  TempDir dir;
  std::string add;
  for (const char* product :
       {"Hulk_Head", "Oat_Flakes", "Spring_Water", "Wheat_Loaf", "Tomato_Soup"})
    add += std::string("press ") + product + "/buyButton\nwait 0.6\n";
  auto r = PlayLabelled(dir.path(), std::string(kOpenWithAThousand) + add +
                                        "active cartPager => pager at five\n"
                                        "press tab1\n"
                                        "press Rack/buyButton\n"
                                        "wait 0.6\n"
                                        "press Fridge/buyButton\n"
                                        "active infoPanel/Fridge => newest shown\n"
                                        "active infoPanel/Hulk_Head => first shown\n"
                                        "text cartPageText => page\n"
                                        "press cartPreviousPage => back\n"
                                        "active infoPanel/Hulk_Head => first shown again\n"
                                        "active infoPanel/Fridge => newest shown again\n"
                                        "press cartPreviousPage => before the first\n"
                                        "press cartNextPage\n"
                                        "press SubtractLast\n"
                                        "active cartPager => pager at six\n"
                                        "press SubtractLast\n"
                                        "active cartPager => pager at five again\n"
                                        "active infoPanel/Tomato_Soup => fifth shown\n");
  EXPECT_EQ(r["pager at five"], false);
  // Adding a line turns the cart to the page that holds it: the fridge, as line seven, is visible
  // on page two without a press on the pager.
  EXPECT_EQ(r["newest shown"], true);
  EXPECT_EQ(r["first shown"], false);
  EXPECT_EQ(r["page"], "2/2");
  EXPECT_EQ(r["back"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["first shown again"], true);
  EXPECT_EQ(r["newest shown again"], false);
  // A press beyond the first page is refused with a reason, so the page stays at one and the
  // single `cartNextPage` that follows is enough to reach page two again.
  EXPECT_EQ(r["before the first"]["refused"], "there is no page there");
  EXPECT_EQ(r["pager at six"], true);
  EXPECT_EQ(r["pager at five again"], false);
  // The two removals were made on page two and emptied it. The view has to fall back to page one,
  // or the player would look at an empty cart that still holds five lines.
  EXPECT_EQ(r["fifth shown"], true) << "back on the one page left";
}

// The card carries two different levels: the expansion can be bought from 16, but its floor opens
// at 21. Both texts are checked so that a buyer is told about the gap.
TEST(StoreScenario, TheExpansionCardSaysWhenTheFloorOpens) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), std::string(kOpenWithAThousand) +
                                        "press tab2\n"
                                        "text service2/levelLock => buyable from\n"
                                        "text service2/opensAt => opens\n");
  EXPECT_EQ(r["buyable from"], "Level 16");
  EXPECT_EQ(r["opens"], "Opens at level 21");
}

// Three boxes at 12 come to 36, exactly the money at hand. A cart is paid only when the money is
// greater than the total, so this edge is refused, with a popup and nothing taken. A licence
// follows a different rule and may use up the whole balance.
TEST(StoreScenario, MoneyEqualToTheTotalIsRefused) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "pref set PREF_MONEY_COUNT float 36\n"
                        "scene GamePlay\n"
                        "frames 3\n"
                        "press storeBasketButton\n"
                        "press Hulk_Head/PlusFunctionality\n"
                        "press Hulk_Head/PlusFunctionality\n"
                        "press Hulk_Head/buyButton\n"
                        "press BuyAllProducts => pay\n"
                        "active notEnoughMoney => popup\n"
                        "pref get PREF_MONEY_COUNT => money\n");
  EXPECT_EQ(r["pay"]["refused"], "not enough money");
  EXPECT_EQ(r["popup"], true);
  EXPECT_EQ(r["money"], 36);
}

// The balance is set to the licence's price of 150, so the purchase must leave exactly 0 and count
// 150 as spent. The lock on Cola_Can is read before and after to show that the licence reaches the
// product rows and not just its own card.
TEST(StoreScenario, ALicenceBoughtWithExactlyItsPriceUnlocksItsRowsAndASecondPressCostsNothing) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "pref set _level int 1\n"
                        "pref set PREF_MONEY_COUNT float 150\n"
                        "scene GamePlay\n"
                        "frames 3\n"
                        "press storeBasketButton\n"
                        "active Cola_Can/licenceLock => locked before\n"
                        "press tab2\n"
                        "press license1/buy => buy\n"
                        "pref get PREF_MONEY_COUNT => money\n"
                        "pref get amountused => spent\n"
                        "active license1/buy => buy control after\n"
                        "active Cola_Can/licenceLock => locked after\n"
                        "press tab0\n"
                        "pref get PREF_MONEY_COUNT => money after\n");
  EXPECT_EQ(r["locked before"], true);
  EXPECT_EQ(r["buy"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["money"], 0);
  EXPECT_EQ(r["spent"], 150);
  EXPECT_EQ(r["buy control after"], false) << "an owned licence offers nothing to press";
  EXPECT_EQ(r["locked after"], false);
  EXPECT_EQ(r["money after"], 0);
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

// A cart of five boxes and two racks, paid; `extra` follows.
std::string FiveBoxesAndTwoRacks(const std::string& extra) {
  return std::string(kOpenWithAThousand) +
         "press Hulk_Head/PlusFunctionality\n"
         "press Hulk_Head/PlusFunctionality\n"
         "press Hulk_Head/PlusFunctionality\n"
         "press Hulk_Head/PlusFunctionality\n"
         "press Hulk_Head/buyButton\n"
         "press tab1\n"
         "press Rack/PlusFunctionality\n"
         "press Rack/buyButton\n"
         "press BuyAllProducts => pay\n"
         "press OnClose\n" +
         extra;
}

// All the waits together come to 1 + 2 + 12 = 15 seconds, less than the 30 of the first timed
// delivery. Whatever arrives was therefore brought by the energy or by the video; on the timer
// alone seven items would take 210 seconds.
TEST(StoreScenario, EnergyBringsTheNextItemAndAWatchedVideoBringsTheWholeOrder) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(), FiveBoxesAndTwoRacks("wait 1\n"
                                                         "press InstantCalling => energy press\n"
                                                         "wait 2\n"
                                                         "deliveries => after energy\n"
                                                         "state => energy spent\n"
                                                         "ads fill\n"
                                                         "press InstantCallingAds => video\n"
                                                         "wait 12\n"
                                                         "deliveries => after the video\n"
                                                         "objects box => boxes\n"));
  EXPECT_EQ(r["pay"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["energy press"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["after energy"]["queued"].size(), 6u) << "one box came at once";
  EXPECT_EQ(r["energy spent"]["state"]["energy"], 98);
  EXPECT_EQ(r["video"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(r["after the video"]["queued"].size(), 0u);
  // The lines that list the order must be cleared along with the queue, or the player would still
  // see items that have already come.
  EXPECT_EQ(r["after the video"]["lines"].size(), 0u);
  int delivered = 0;
  // The query can return other objects too, so only those with the exact name of a delivered box
  // are counted.
  for (auto& o : r["boxes"]) delivered += o["name"] == "Box(Clone)";
  EXPECT_EQ(delivered, 5);
}

// The energy preferences stand in front of the shared script so that they are set before its scene
// line. After the refusal the queue still holds all seven items and the one energy is not spent.
TEST(StoreScenario, WithOneEnergyTheInstantDeliveryIsRefusedAndNothingElseChanges) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set energyfill int 1\n"
                        "pref set energy int 1\n" +
                            FiveBoxesAndTwoRacks("press InstantCalling => press\n"
                                                 "active lowEnergyPopUp => popup\n"
                                                 "deliveries => queue\n"
                                                 "state => state\n"));
  EXPECT_EQ(r["press"]["refused"], "not enough energy");
  EXPECT_EQ(r["popup"], true);
  EXPECT_EQ(r["queue"]["queued"].size(), 7u);
  EXPECT_EQ(r["state"]["state"]["energy"], 1);
}

// Quitting at 31 seconds falls just after the first delivery, so one box is already in the store
// and six items are still queued. This checks both halves at once: the delivered box must be kept
// and not sent again, and the rest must still come.
TEST(StoreScenario, AnOrderStillQueuedAtQuitArrivesOnceAfterTheRestart) {
  TempDir dir;
  auto first = PlayLabelled(dir.path(), FiveBoxesAndTwoRacks("wait 31\nquit\n"));
  EXPECT_EQ(first["pay"], json::parse(R"({"ok":true})"));
  // Nothing is bought in this run. Six items at 30 seconds each need 180, and 240 leaves room for
  // the start and for a duplicate to show up.
  auto second = PlayLabelled(dir.path(),
                             "scene GamePlay\n"
                             "wait 240\n"
                             "deliveries => queue\n"
                             "objects box => boxes\n"
                             "objects Furniture => furniture\n");
  EXPECT_EQ(second["queue"]["queued"].size(), 0u);
  int boxes = 0, racks = 0;
  for (auto& o : second["boxes"]) boxes += o["name"] == "Box(Clone)";
  for (auto& o : second["furniture"]) racks += o["name"] == "Rack";
  // One box from before the quit and four from after it. A lost box would give four, and one
  // delivered twice would give six.
  EXPECT_EQ(boxes, 5);
  EXPECT_EQ(racks, 2);
}

}  // namespace
}  // namespace cs::test
