// Hiring the cashier through the script driver, as a player would: walking up to a candidate,
// the panel, the hire for money or for a watched video, the shift at the desk and a restart in
// the middle of it.
#include <gmock/gmock.h>

#include "DeskScript.h"
#include "GameProcess.h"
#include "GameSession.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// Every line ends in a newline, so a test can append its own commands directly. Both scripts put
// these settings ahead of "scene GamePlay", so the scene starts with them already stored.
const char* kLevelSixWithTheService =
    "pref set tutsDone int 1\n"
    "pref set _level int 6\n"
    "pref set _service1 int 1\n";

// Returns a copy, so the result stays valid when the list is a temporary reply. An unknown name
// gives a null json: its fields read as null, so a test such as ["offerOpen"] == true is then
// false.
json Candidate(const json& list, const std::string& name) {
  for (const json& c : list)
    if (c["name"] == name) return c;
  return nullptr;
}

TEST(CashierScenario, HiredForExactlyItsPriceTheShiftRunsAndResumesAfterARestart) {
  TempDir data;
  auto out = PlayLabelled(data.path(), std::string(kLevelSixWithTheService) +
                                           "pref set PREF_MONEY_COUNT float 150\n"
                                           "scene GamePlay\nframes 2\nwait 12\n"
                                           "cashiers => offered\n"
                                           "goto cashier\nwait 1\n"
                                           "active hiringPanel => panel\n"
                                           "press hire\n"
                                           "state => hired\n"
                                           "pref get cashierOn => cashierOn\n"
                                           "goto 0 8\nwait 15\n"
                                           "cashiers => after\n"
                                           "state => at the desk\n"
                                           "wait 20\n"
                                           "state => before quit\n"
                                           "quit\n");
  // Both offers stand open side by side before either is taken; the later check for "gone" covers
  // both because one hire ends both.
  for (const char* who : {"cashier", "cashierOnAd"})
    EXPECT_TRUE(Candidate(out["offered"], who)["offerOpen"]) << out["offered"].dump();
  EXPECT_EQ(out["panel"], true);
  // The whole 150 is spent, so a balance equal to the price is enough to hire.
  EXPECT_EQ(out["hired"]["state"]["money"], 0.0);
  EXPECT_EQ(out["cashierOn"], 1);
  for (const char* who : {"cashier", "cashierOnAd"})
    EXPECT_EQ(Candidate(out["after"], who)["heading"], "gone") << out["after"].dump();
  EXPECT_EQ(out["at the desk"]["state"]["cashier"]["onDuty"], true);
  double before = out["before quit"]["state"]["cashier"]["remaining"];
  // The cashier is already on duty at the "at the desk" snapshot, so the full 20 second wait after
  // it comes off the shift: less than 820 must remain.
  EXPECT_LT(before, 840 - 20);

  // A second process on the same directory, with no "pref set" lines, so the shift it reports can
  // only come from what the first run saved.
  auto again = PlayLabelled(data.path(), "scene GamePlay\nframes 2\nstate => restarted\n");
  const json& cashier = again["restarted"]["state"]["cashier"];
  EXPECT_EQ(cashier["onDuty"], true);
  // One second of slack covers the frames run after loading. A shift begun afresh would be at
  // least 20 seconds over.
  EXPECT_NEAR(cashier["remaining"].get<double>(), before, 1.0);
}

TEST(CashierScenario, AnUnwatchedVideoLeavesTheOfferAndAWatchedOneStartsAShortShift) {
  TempDir data;
  // With 10 in hand the price of 150 is out of reach, so only the video can start a shift. The
  // step to 0 8 and back leaves the spot and approaches it again for the second try.
  auto out = PlayLabelled(data.path(), std::string(kLevelSixWithTheService) +
                                           "pref set PREF_MONEY_COUNT float 10\n"
                                           "scene GamePlay\nframes 2\nwait 12\n"
                                           "ads cancel\n"
                                           "goto cashierOnAd\nwait 1\n"
                                           "text objectiveText => offer\n"
                                           "press hire\nwait 4\n"
                                           "cashiers => after cancel\n"
                                           "pref get cashierOnAD => cancelled\n"
                                           "ads fill\n"
                                           "goto 0 8\nwait 1\ngoto cashierOnAd\nwait 1\n"
                                           "press hire\nwait 4\n"
                                           "cashiers => after fill\n"
                                           "pref get cashierOnAD => watched\n"
                                           "goto 0 8\nwait 15\n"
                                           "state => shift\n"
                                           "quit\n");
  EXPECT_THAT(out["offer"].get<std::string>(), ::testing::HasSubstr("1/4 of the day"));
  EXPECT_TRUE(Candidate(out["after cancel"], "cashierOnAd")["offerOpen"]);
  EXPECT_TRUE(Candidate(out["after cancel"], "cashier")["offerOpen"]);
  // Compared with "not 1" rather than 0, so a value that was never written passes as well.
  EXPECT_NE(out["cancelled"], 1);
  EXPECT_EQ(out["watched"], 1);
  // Hired, it walks to the desk, where the standing cashier takes its place.
  EXPECT_NE(Candidate(out["after fill"], "cashierOnAd")["heading"], "spot");
  EXPECT_EQ(Candidate(out["after fill"], "cashier")["heading"], "away");
  const json& shift = out["shift"]["state"]["cashier"];
  EXPECT_EQ(shift["onDuty"], true);
  EXPECT_EQ(shift["adShift"], true);
  // The waits after the successful hire add up to 4 + 15 = 19 seconds, so a shift of 180 still has
  // about 161 left even if it began at the press.
  EXPECT_GT(shift["remaining"].get<double>(), 160);
  EXPECT_LT(shift["remaining"].get<double>(), 180);
}

// The ad candidate comes in while the queue is long: its way in keeps clear of the queue, so it
// reaches its spot and opens its offer, and once hired it reaches the desk.
TEST(CashierScenario, TheAdCandidateGetsPastALongQueueToItsSpotAndToTheDesk) {
  TempDir data;
  // Declared after the directory, so the session is destroyed first and its files outlast it.
  GameSession game(data.path());
  // Both racks full at a fair price, one scan short of the level that brings the ad candidate.
  for (const char* rack : {"-5.00", "-2.00"})
    for (int level = 1; level <= 5; ++level) {
      // Level 1 is keyed at height 2.00, level 5 at 0.00 and the three between at 1.00.
      std::string y = level == 1 ? "2.00" : level == 5 ? "0.00" : "1.00";
      // The key contains spaces, so it opens with a quote that the two commands below close after
      // their suffix. Level 3 of the second rack becomes "Shelf3(-2.00, 1.00, 8.00)Count".
      std::string key = "\"Shelf" + std::to_string(level) + "(" + rack + ", " + y + ", 8.00)";
      game.Value("pref set " + key + "product\" string Hulk_Head");
      game.Value("pref set " + key + "Count\" int 8");
    }
  for (const char* line :
       {"pref set tutsDone int 1", "pref set _level int 1", "pref set XP float 99999",
        "pref set Hulk_HeadPREF_PICKED_PRICE float 2.00", "scene GamePlay", "frames 2", "wait 3"})
    game.Value(line);
  PressSign(game);
  TakeDesk(game);
  json desk;
  // Nothing is scanned while waiting, so the queue only builds up. The loop ends early once six
  // are queued and a product lies ready to tap, or gives up after 120 seconds.
  for (int i = 0; i < 120; ++i) {
    game.Value("wait 1");
    desk = game.Value("checkout");
    if (desk["queue"].size() >= 6 && !desk["products"].empty()) break;
  }
  ASSERT_GE(desk["queue"].size(), 6u);
  // Checked before the scan, while the offer does not exist yet; the same marker must be on once
  // it opens and off again after the hire.
  EXPECT_EQ(game.Value("active cashierOnAdSpot/marker"), false) << "marked with no offer";
  // One scan: the level comes, and with it the ad candidate.
  game.Value("tap " + desk["products"][0]["id"].get<std::string>());
  game.Value("wait 2");
  ASSERT_EQ(Candidate(game.Value("cashiers"), "cashierOnAd")["heading"], "spot");
  bool opened = false;
  for (int i = 0; i < 30 && !opened; ++i) {
    game.Value("wait 1");
    opened = Candidate(game.Value("cashiers"), "cashierOnAd")["offerOpen"] == true;
  }
  EXPECT_TRUE(opened) << "the ad candidate never reached its spot: "
                      << Candidate(game.Value("cashiers"), "cashierOnAd");
  // The queue must still be long when the candidate arrives, or getting past it would prove
  // nothing; one fewer than the six at the start is accepted.
  EXPECT_GE(game.Value("checkout")["queue"].size(), 5u);
  EXPECT_EQ(game.Value("active cashierOnAdSpot/marker"), true);
  EXPECT_EQ(game.Value("active cashierSpot/marker"), false) << "the cash candidate is not offered";
  // The player has to leave the desk before walking to the candidate, and the pause that follows
  // gives the controls time to return.
  ASSERT_EQ(game.Send("press _leaveButton"), json::parse(R"({"ok":true})"));
  game.Value("wait 1.5");
  game.Value("goto cashierOnAd");
  game.Value("wait 1");
  ASSERT_EQ(game.Send("press hire"), json::parse(R"({"ok":true})"));
  bool standing = false;
  // Polls for up to 40 seconds, since the length of the walk to the desk is not fixed.
  for (int i = 0; i < 40 && !standing; ++i) {
    game.Value("wait 1");
    standing = game.Value("state")["state"]["cashier"]["standing"] == true;
  }
  EXPECT_TRUE(standing) << "the hired candidate never reached the desk: "
                        << Candidate(game.Value("cashiers"), "cashierOnAd");
  EXPECT_EQ(game.Value("active cashierOnAdSpot/marker"), false) << "the offer is over";
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace cs::test
