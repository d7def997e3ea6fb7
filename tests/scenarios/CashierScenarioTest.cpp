// Hiring the cashier through the script driver, as a player would: walking up to a candidate,
// the panel, the hire for money or for a watched video, the shift at the desk and a restart in
// the middle of it.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// Both tests put this text first, ahead of "scene GamePlay", so the settings are in place when the
// scene loads. The closing newline matters, because further commands are appended directly to it.
const char* kLevelSixWithTheService =
    "pref set tutsDone int 1\n"
    "pref set _level int 6\n"
    "pref set _service1 int 1\n";

// Looks a candidate up by name in a "cashiers" reply and returns a copy. A name that is not listed
// gives a JSON null, so comparing its heading with "gone" fails instead of passing by accident.
json Candidate(const json& list, const std::string& name) {
  for (const json& c : list)
    if (c["name"] == name) return c;
  return nullptr;
}

TEST(CashierScenario, HiredForExactlyItsPriceTheShiftRunsAndResumesAfterARestart) {
  TempDir data;
  // Each "=> label" files the reply to its command under that label in the result, so all checks
  // can wait until the game has quit.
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
  // The one service setting brings both offers, the paid one and the one for a video.
  for (const char* who : {"cashier", "cashierOnAd"})
    EXPECT_TRUE(Candidate(out["offered"], who)["offerOpen"]) << out["offered"].dump();
  EXPECT_EQ(out["panel"], true);
  // The till held 150 and the price is 150, so nothing is left.
  EXPECT_EQ(out["hired"]["state"]["money"], 0.0);
  EXPECT_EQ(out["cashierOn"], 1);
  // Hiring one candidate also ends the other's offer; 15 seconds later both have left.
  for (const char* who : {"cashier", "cashierOnAd"})
    EXPECT_EQ(Candidate(out["after"], who)["heading"], "gone") << out["after"].dump();
  EXPECT_EQ(out["at the desk"]["state"]["cashier"]["onDuty"], true);
  // A full shift is 840 seconds. The cashier was already on duty before the 20 second wait, so
  // less than 820 must remain.
  double before = out["before quit"]["state"]["cashier"]["remaining"];
  EXPECT_LT(before, 840 - 20);

  // The same data directory is used with no settings and no hire, so the shift can only come from
  // what the first run saved.
  auto again = PlayLabelled(data.path(), "scene GamePlay\nframes 2\nstate => restarted\n");
  const json& cashier = again["restarted"]["state"]["cashier"];
  EXPECT_EQ(cashier["onDuty"], true);
  // The two frames played after loading use up a little time, hence the tolerance of one second.
  EXPECT_NEAR(cashier["remaining"].get<double>(), before, 1.0);
}

TEST(CashierScenario, AnUnwatchedVideoLeavesTheOfferAndAWatchedOneStartsAShortShift) {
  TempDir data;
  // With 10 in the till the price of 150 is out of reach. The video is cancelled first, then
  // allowed to finish on a second visit.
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
  // Only the value 1 marks a hire, so the check does not depend on what an unset preference reads
  // as.
  EXPECT_NE(out["cancelled"], 1);
  EXPECT_EQ(out["watched"], 1);
  // Hired, it walks the few steps to the desk, where the standing cashier takes its place.
  EXPECT_NE(Candidate(out["after fill"], "cashierOnAd")["heading"], "spot");
  EXPECT_EQ(Candidate(out["after fill"], "cashier")["heading"], "away");
  const json& shift = out["shift"]["state"]["cashier"];
  EXPECT_EQ(shift["onDuty"], true);
  EXPECT_EQ(shift["adShift"], true);
  // The waits since the hire are 4 and 15 seconds, so a shift of 180 still has about 161 left even
  // if it began at once.
  EXPECT_GT(shift["remaining"].get<double>(), 160);
  EXPECT_LT(shift["remaining"].get<double>(), 180);
}

}  // namespace
}  // namespace cs::test
