// Serving at the desk in the game, on a fixed seed, through the player's own presses: a level of
// eight at 2.00 sells out, every customer's products are tapped on the desk, cash is first
// counted short (a grin, nothing credited) and then exactly, a card gets its total typed. The
// money and the day's takings grow by the sum of the sales to the cent, the experience by the
// products', and the emptied level stays empty after a restart. Closing the store mid-sale
// keeps the customer whose products are scanned, and it pays.
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

#include "DeskScript.h"
#include "GameProcess.h"
#include "GameSession.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

const char* kLevel = "Fittings/Rack2/Shelf3";
const char* kLevelCount = "Shelf3(-2.00, 1.00, 8.00)Count";

// A box of eight fetched, emptied onto the level and thrown into the bin.
void StockLevel(GameSession& game, const std::string& product) {
  std::string lines = "spawn box " + product +
                      "\nwait 2\ngoto Box(Clone)\nframes 3\npress _interractButton\nframes 2\n"
                      "press _openBoxButton\nframes 2\ngoto " +
                      kLevel + "\naim " + kLevel + "\nframes 3\n" +
                      Repeat("press _interractButton\nframes 3\n", 8) +
                      "frames 30\ngoto 8.2 7.7\naim Computer\nframes 3\npress _throwButton\n"
                      "wait 1.5";
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) game.Value(line);
}

// The desk taken, and a second for the camera to settle behind it.
void TakeDeskAndSettle(GameSession& game) {
  TakeDesk(game);
  game.Value("wait 1");
}

struct Served {
  int64_t takings = 0;  // cents
  int products = 0, cash = 0, card = 0;
};

// One step of serving: tap what lies on the desk, or take the payment held out. False when the
// desk has nothing to do now.
bool ServeStep(GameSession& game, Served& served) {
  json desk = game.Value("checkout");
  if (!desk["products"].empty()) {
    for (const json& p : desk["products"]) {
      EXPECT_EQ(p["price"], 2.0);
      EXPECT_EQ(game.Send("tap " + p["id"].get<std::string>()), json::parse(R"({"ok":true})"));
      ++served.products;
    }
    json after = game.Value("checkout");
    EXPECT_EQ(Cents(after["total"]), Cents(desk["total"]) + 200 * int64_t(desk["products"].size()))
        << "the total grows at once with each scan";
    game.Value("wait 1.2");
    return true;
  }
  if (desk["payment"].is_null()) return false;
  int64_t total = Cents(desk["total"]);
  double moneyBefore = game.Value("state")["state"]["money"];
  EXPECT_EQ(game.Send("tap payment"), json::parse(R"({"ok":true})"));
  json open = game.Value("checkout");
  if (desk["payment"] == "cash") {
    ++served.cash;
    EXPECT_EQ(open["panel"], "change");
    int64_t change = Cents(open["change"]);
    EXPECT_EQ(Cents(open["received"]), total + change);
    EXPECT_GE(change, 100);
    EXPECT_LE(change, 190);
    char shortOf[32];
    std::snprintf(shortOf, sizeof shortOf, "give %.2f", static_cast<double>(change - 1) / 100);
    game.Value(shortOf);
    EXPECT_EQ(game.Send("press changeConfirm")["refused"], "the change counted out is short");
    EXPECT_EQ(game.Value("state")["state"]["money"], moneyBefore)
        << "a short change credits nothing";
    game.Value("give 0.01");
    EXPECT_EQ(game.Send("press changeConfirm"), json::parse(R"({"ok":true})"));
  } else {
    ++served.card;
    EXPECT_EQ(open["panel"], "card");
    char typed[32];
    std::snprintf(typed, sizeof typed, "type %.2f", static_cast<double>(total) / 100);
    game.Value(typed);
    EXPECT_EQ(game.Send("press cardConfirm"), json::parse(R"({"ok":true})"));
  }
  json settled = game.Value("checkout");
  EXPECT_EQ(settled["panel"], nullptr);
  EXPECT_EQ(settled["total"], 0.0);
  EXPECT_EQ(game.Send("press cardConfirm")["ok"], false) << "the panel is gone with the sale";
  served.takings += total;
  game.Value("wait 2.5");
  return true;
}

TEST(CheckoutScenario, EverySaleIsPaidToTheCentAndTheSoldOutLevelStaysEmptyAfterARestart) {
  TempDir data;
  Served served;
  double xpBefore = 0;
  int levelBefore = 0;
  {
    GameSession game(data.path());
    for (const char* line :
         {"pref set tutsDone int 1", "pref set Hulk_HeadPREF_PICKED_PRICE float 2.00",
          "scene GamePlay", "frames 2", "walk 0 1 1.4", "frames 3"})
      game.Value(line);
    StockLevel(game, "Hulk_Head");
    ASSERT_EQ(game.Value(std::string("shelf ") + kLevel)["count"], 8);
    json before = game.Value("state")["state"];
    ASSERT_EQ(before["money"], 100.0);
    xpBefore = before["xp"];
    levelBefore = before["level"];
    PressSign(game);
    bool atDesk = false;
    for (int round = 0; round < 400; ++round) {
      json desk = game.Value("checkout");
      bool someoneWaits = !desk["queue"].empty() && desk["queue"][0]["arrived"] == true;
      if (someoneWaits && !atDesk) {
        TakeDeskAndSettle(game);
        atDesk = true;
        continue;
      }
      if (ServeStep(game, served)) continue;
      bool soldOut = game.Value(std::string("shelf ") + kLevel)["count"] == 0;
      bool holding = false;
      for (const json& c : game.Value("customers")) holding |= !c["held"].empty();
      if (soldOut && !holding && desk["queue"].empty()) break;
      game.Value("wait 1");
    }
    EXPECT_EQ(served.products, 8);
    EXPECT_GT(served.cash, 0);
    EXPECT_GT(served.card, 0);
    json after = game.Value("state")["state"];
    EXPECT_EQ(Cents(after["money"]), 10000 + served.takings);
    EXPECT_EQ(served.takings, 8 * 200);
    EXPECT_EQ(Cents(game.Value("pref get productsselling")), served.takings);
    // Two experience points a product, unless a level was reached on the way.
    if (after["level"] == levelBefore)
      EXPECT_DOUBLE_EQ(after["xp"].get<double>(), xpBefore + 8 * 2);
    else
      EXPECT_GT(after["level"].get<int>(), levelBefore);
    EXPECT_EQ(game.Value(std::string("pref get ") + kLevelCount), 0);
    EXPECT_EQ(game.Quit(), 0);
  }
  GameSession again(data.path());
  again.Value("scene GamePlay");
  again.Value("frames 3");
  EXPECT_EQ(again.Value(std::string("pref get ") + kLevelCount), 0);
  EXPECT_EQ(again.Value(std::string("shelf ") + kLevel)["count"], 0);
  EXPECT_EQ(Cents(again.Value("state")["state"]["money"]), 10000 + served.takings);
}

TEST(CheckoutScenario, ClosingMidSaleKeepsTheScannedCustomerWhoPaysAndLeaves) {
  TempDir data;
  GameSession game(data.path());
  for (const char* line :
       {"pref set tutsDone int 1", "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head",
        "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int 8",
        "pref set Hulk_HeadPREF_PICKED_PRICE float 2.00", "scene GamePlay", "frames 2", "wait 2"})
    game.Value(line);
  PressSign(game);
  json desk;
  for (int i = 0; i < 60; ++i) {
    desk = game.Value("checkout");
    if (!desk["queue"].empty() && desk["queue"][0]["arrived"] == true) break;
    game.Value("wait 1");
  }
  ASSERT_FALSE(desk["queue"].empty()) << "nobody came to the desk";
  TakeDeskAndSettle(game);
  desk = game.Value("checkout");
  ASSERT_FALSE(desk["products"].empty());
  for (const json& p : desk["products"]) game.Value("tap " + p["id"].get<std::string>());
  game.Value("wait 1.2");
  std::string front = game.Value("checkout")["targetCustomer"];
  ASSERT_FALSE(game.Value("checkout")["payment"].is_null());

  // Away from the desk to close the store. Until the controls are back the desk is not offered
  // again, and the joystick stays away while the camera is still on its way.
  EXPECT_EQ(game.Send("press _leaveButton"), json::parse(R"({"ok":true})"));
  game.Value("frames 10");
  EXPECT_EQ(game.Value("active _joyStick"), false);
  EXPECT_EQ(game.Send("press _interractButton")["ok"], false);
  game.Value("wait 1");
  EXPECT_EQ(game.Value("active _joyStick"), true);
  PressSign(game);
  game.Value("wait 3");
  ASSERT_EQ(game.Value("state")["state"]["storeState"], "closed");
  desk = game.Value("checkout");
  ASSERT_FALSE(desk["queue"].empty());
  EXPECT_EQ(desk["queue"][0]["id"], front) << "the customer with its products scanned stays";

  TakeDeskAndSettle(game);
  EXPECT_EQ(game.Value("active _joyStick"), false);
  desk = game.Value("checkout");
  EXPECT_EQ(desk["targetCustomer"], front);
  int64_t total = Cents(desk["total"]);
  EXPECT_GT(total, 0) << "its sale is still on the desk";
  PayAtDesk(game, total);
  EXPECT_EQ(Cents(game.Value("state")["state"]["money"]), 10000 + total);
  game.Value("wait 3");
  json queue = game.Value("checkout")["queue"];
  for (const json& q : queue) EXPECT_NE(q["id"], front);
}

}  // namespace
}  // namespace cs::test
