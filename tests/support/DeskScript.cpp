/*
 * Drives desk scenarios by sending text commands through one GameSession and branching on its JSON
 * replies. The payment step reads the open panel first, since cash and card need different
 * commands.
 */
#include "DeskScript.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>

namespace cs::test {

using nlohmann::json;

// Rounds instead of truncating: 19.99 * 100 is just under 1999 as a double, and a cast would give
// 1998.
int64_t Cents(const json& amount) {
  return std::llround(amount.get<double>() * 100);
}

void PressSign(GameSession& game) {
  game.Value("goto SignBoard");
  game.Value("frames 3");
  game.Value("press _interractButton");
}

void TakeDesk(GameSession& game) {
  game.Value("goto Desk");
  game.Value("aim Desk");
  game.Value("frames 3");
  ASSERT_EQ(game.Send("press _interractButton"), json::parse(R"({"ok":true})"));
}

void OpenAndWaitForTheFirstAtDesk(GameSession& game) {
  // The queue must be tested for emptiness before its first entry is read.
  auto frontArrived = [&game] {
    json desk = game.Value("checkout");
    return !desk["queue"].empty() && desk["queue"][0]["arrived"] == true;
  };
  PressSign(game);
  game.Value("goto -4 12");  // at the back of the store, far from the desk
  for (int i = 0; i < 60 && !frontArrived(); ++i) game.Value("wait 1");
  ASSERT_TRUE(frontArrived()) << "nobody came to the desk";
}

void PayAtDesk(GameSession& game, int64_t totalCents) {
  ASSERT_EQ(game.Send("tap payment"), json::parse(R"({"ok":true})"));
  char line[32];
  if (game.Value("checkout")["panel"] == "change") {
    // Cash uses the change the game reports, so totalCents matters only for a card, where 1250 is
    // sent as "type 12.50".
    std::snprintf(line, sizeof line, "give %.2f", game.Value("checkout")["change"].get<double>());
    game.Value(line);
    EXPECT_EQ(game.Send("press changeConfirm"), json::parse(R"({"ok":true})"));
  } else {
    std::snprintf(line, sizeof line, "type %.2f", static_cast<double>(totalCents) / 100);
    game.Value(line);
    EXPECT_EQ(game.Send("press cardConfirm"), json::parse(R"({"ok":true})"));
  }
}

}  // namespace cs::test
