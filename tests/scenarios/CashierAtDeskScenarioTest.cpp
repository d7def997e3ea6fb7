// The hired cashier at work in the game, on a fixed seed: hired for exactly its price, it scans
// and takes the card of every customer while the player is away, and the money grows by each
// sale's total to the cent. A player still at the desk when it arrives finishes that sale alone;
// the cashier takes the desk from the next customer on.
#include <gmock/gmock.h>

#include "DeskScript.h"
#include "GameSession.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// Level 6 with the cashier service, the exact price in the till and a level of eight at 2.00.
void OpenWithStock(GameSession& game) {
  for (const char* line :
       {"pref set tutsDone int 1", "pref set _level int 6", "pref set _service1 int 1",
        "pref set PREF_MONEY_COUNT float 150",
        "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head",
        "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int 8",
        "pref set Hulk_HeadPREF_PICKED_PRICE float 2.00", "scene GamePlay", "frames 2", "wait 12"})
    game.Value(line);
}

void Hire(GameSession& game) {
  game.Value("goto cashier");
  game.Value("wait 1");
  ASSERT_EQ(game.Value("active hiringPanel"), true);
  ASSERT_EQ(game.Send("press hire"), json::parse(R"({"ok":true})"));
}

TEST(CashierAtDesk, EveryCustomerIsServedWithThePlayerAwayAndEachTotalIsCreditedToTheCent) {
  TempDir data;
  GameSession game(data.path());
  OpenWithStock(game);
  Hire(game);
  json hired = game.Value("state")["state"];
  EXPECT_EQ(hired["money"], 0.0);
  EXPECT_EQ(game.Value("pref get cashierOn"), 1);
  PressSign(game);
  game.Value("goto -4 12");  // at the back of the store, far from the desk
  int64_t money = 0, lastTotal = 0;
  int sales = 0;
  for (int i = 0; i < 240; ++i) {
    game.Value("wait 0.5");
    json desk = game.Value("checkout");
    int64_t now = Cents(game.Value("state")["state"]["money"]);
    if (now != money) {
      ++sales;
      EXPECT_EQ(now - money, lastTotal) << "a sale credited other than its total";
      money = now;
    }
    if (Cents(desk["total"]) != 0) lastTotal = Cents(desk["total"]);
    bool holding = false;
    for (const json& c : game.Value("customers")) holding |= !c["held"].empty();
    if (game.Value("shelf Fittings/Rack2/Shelf3")["count"] == 0 && !holding &&
        desk["queue"].empty())
      break;
  }
  EXPECT_GT(sales, 0);
  EXPECT_EQ(money, 8 * 200) << "every product sold was paid for once";
  EXPECT_EQ(Cents(game.Value("pref get productsselling")), 8 * 200);
  EXPECT_EQ(game.Value("state")["state"]["cashier"]["onDuty"], true);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(CashierAtDesk, ThePlayerAtTheDeskWhenTheCashierArrivesSettlesThatSaleOnce) {
  TempDir data;
  GameSession game(data.path());
  OpenWithStock(game);
  ASSERT_NO_FATAL_FAILURE(OpenAndWaitForTheFirstAtDesk(game));
  Hire(game);
  ASSERT_NO_FATAL_FAILURE(TakeDesk(game));
  // The cashier arrives and settles in behind the counter while the player serves.
  game.Value("wait 8");
  json state = game.Value("state")["state"];
  EXPECT_EQ(state["cashier"]["standing"], true);
  EXPECT_EQ(state["cashier"]["onDuty"], false) << "the cashier took a desk the player serves at";
  EXPECT_EQ(state["cashier"]["remaining"], 840.0);
  json desk = game.Value("checkout");
  ASSERT_FALSE(desk["products"].empty());
  for (const json& p : desk["products"]) game.Value("tap " + p["id"].get<std::string>());
  game.Value("wait 1.2");
  desk = game.Value("checkout");
  int64_t total = Cents(desk["total"]);
  ASSERT_GT(total, 0);
  ASSERT_NO_FATAL_FAILURE(PayAtDesk(game, total));
  int64_t afterSale = Cents(game.Value("state")["state"]["money"]);
  EXPECT_GE(afterSale, total) << "the player's sale was not credited";
  game.Value("wait 3");
  EXPECT_EQ(Cents(game.Value("state")["state"]["money"]), afterSale)
      << "the cashier settled the player's sale again";
  EXPECT_EQ(game.Send("press _leaveButton"), json::parse(R"({"ok":true})"));
  game.Value("wait 2");
  EXPECT_EQ(game.Value("state")["state"]["cashier"]["onDuty"], true);
  game.Value("goto -4 12");
  // From the next customer on the cashier serves; nothing is owed that was not sold.
  for (int i = 0; i < 120; ++i) {
    game.Value("wait 1");
    bool holding = false;
    for (const json& c : game.Value("customers")) holding |= !c["held"].empty();
    if (game.Value("shelf Fittings/Rack2/Shelf3")["count"] == 0 && !holding &&
        game.Value("checkout")["queue"].empty())
      break;
  }
  EXPECT_EQ(Cents(game.Value("pref get productsselling")), 8 * 200);
  EXPECT_EQ(game.Quit(), 0);
}

// The desk a hired cashier works offers nothing, however the aim comes to it: straight on, or
// from the sign board whose interact button was on a moment before. Its first 5 seconds behind
// the counter it is still the player's to take.
TEST(CashierAtDesk, TheDeskTheCashierWorksOffersNothingFromWhereverTheAimComes) {
  TempDir data;
  GameSession game(data.path());
  OpenWithStock(game);
  Hire(game);
  for (int i = 0; i < 60 && game.Value("state")["state"]["cashier"]["standing"] != true; ++i)
    game.Value("wait 0.5");
  ASSERT_EQ(game.Value("state")["state"]["cashier"]["onDuty"], false);
  game.Value("goto Desk");
  game.Value("aim Desk");
  game.Value("frames 3");
  EXPECT_EQ(game.Value("active _interractButton"), true) << "before the cashier has settled in";
  game.Value("wait 6");
  ASSERT_EQ(game.Value("state")["state"]["cashier"]["onDuty"], true);
  for (const char* before : {"Desk", "SignBoard"}) {
    game.Value(std::string("goto ") + before);
    game.Value(std::string("aim ") + before);
    game.Value("frames 3");
    game.Value("goto Desk");
    game.Value("aim Desk");
    game.Value("frames 3");
    EXPECT_EQ(game.Value("active _interractButton"), false) << "after aiming at " << before;
    EXPECT_EQ(game.Send("press _interractButton")["ok"], false) << "after aiming at " << before;
  }
  EXPECT_EQ(game.Quit(), 0);
}

TEST(CashierAtDesk, APaymentHeldOutBeforeTheShiftIsTakenWhenItStarts) {
  TempDir data;
  GameSession game(data.path());
  OpenWithStock(game);
  ASSERT_NO_FATAL_FAILURE(OpenAndWaitForTheFirstAtDesk(game));
  ASSERT_NO_FATAL_FAILURE(TakeDesk(game));
  json desk = game.Value("checkout");
  for (const json& p : desk["products"]) game.Value("tap " + p["id"].get<std::string>());
  game.Value("wait 1.2");
  desk = game.Value("checkout");
  ASSERT_FALSE(desk["payment"].is_null());
  std::string front = desk["targetCustomer"];
  int64_t total = Cents(desk["total"]);
  // The player walks off without taking it and hires the cashier.
  ASSERT_EQ(game.Send("press _leaveButton"), json::parse(R"({"ok":true})"));
  game.Value("wait 1.5");
  Hire(game);
  game.Value("goto -4 12");
  game.Value("wait 12");
  EXPECT_EQ(game.Value("state")["state"]["cashier"]["onDuty"], true);
  EXPECT_EQ(Cents(game.Value("state")["state"]["money"]), total) << "the held-out payment waits";
  // The reply is kept: a range over part of a temporary would read freed memory.
  json queue = game.Value("checkout")["queue"];
  for (const json& q : queue) EXPECT_NE(q["id"], front);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace cs::test
