// Analytics on this machine: game events and session milestones as JSON lines in the data
// directory, nothing sent without the facade, the session clock in real time up to forty
// minutes, its switches, and the hub's single instance.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "platform/log/Debug.h"
#include "platform/storage/DataDir.h"
#include "services/AnalyticsFile.h"
#include "services/MyAdsFunctions.h"
#include "services/TarnAnalysisManager.h"
#include "services/TarnSessionAnalyticsManager.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs the analytics services against a temporary data directory and reads back the JSON lines
// they write, so the file itself is the evidence. StartClock puts the session clock on the hub's
// object, and its argument decides whether milestones reach the file. Time is moved in
// quarter-second frames to get through forty minutes quickly. The minute events are static, so a
// test that listens to them must clear them before it ends.
class Analytics : public RuntimeFixture {
 protected:
  Analytics() { DataDir::Set(dir.path()); }
  ~Analytics() override {
    // Objects go first, while the data directory still points at the temporary folder, so that
    // anything they write on the way out stays in there.
    rt.DestroyAll();
    DataDir::Reset();
  }
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / AnalyticsFile::kFileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    // A session milestone is stored under the common name SESSION with its own name inside the
    // parameters. Unwrapping it here lets the tests compare milestones and game events as one
    // plain list in file order.
    for (const auto& l : Lines())
      out.push_back(l["name"] == "SESSION" ? l["parameters"]["SESSION"].get<std::string>()
                                           : l["name"].get<std::string>());
    return out;
  }
  TarnSessionAnalyticsManager& StartClock(bool send) {
    TarnAnalysisManager& hub = TarnAnalysisManager::Ensure();
    // Set before the clock is added and its first frame runs, so no milestone can be handled under
    // the other setting.
    hub.sendAnalytics = send;
    auto& clock = hub.gameObject().AddComponent<TarnSessionAnalyticsManager>();
    Frames(1);
    return clock;
  }
  // Real seconds in frames of a quarter of a second (a frame counts at most a third).
  void RealSeconds(double s) { Frames(static_cast<int>(s * 4 + 0.5), 0.25f); }

  TempDir dir;
};

TEST_F(Analytics, GameEventsAreWrittenInOrderOnlyThroughAFacade) {
  // No facade exists yet, so this event is dropped and not kept for later: its name must be
  // missing from the list below.
  MyAdsFunctions::ReportEvent("before any facade");
  GameObject::Create("ads").AddComponent<MyAdsFunctions>();
  Frames(1);
  for (const char* name : {"Tutorial_Box_Picked", "Tutorial_Box_Throw", "Tutorial_Shop_Open"})
    MyAdsFunctions::ReportEvent(name);
  EXPECT_THAT(Names(),
              ElementsAre("Tutorial_Box_Picked", "Tutorial_Box_Throw", "Tutorial_Shop_Open"));
  for (const auto& line : Lines()) {
    EXPECT_EQ(line.size(), 3u) << line.dump() << ": time, name, parameters and nothing else";
    EXPECT_TRUE(line["time"].is_number());
  }
}

TEST_F(Analytics, TheSessionClockReachesEveryMilestoneToFortyMinutesInRealTime) {
  auto& clock = StartClock(true);
  Time::SetTimeScale(0);  // a prompt holding the game still does not stop it
  RealSeconds(TarnSessionAnalyticsManager::kFirstWait + 61.25);  // second 60 ends at 61
  EXPECT_EQ(clock.currentMinutes, 1);
  // The clock already stands past one minute, so this carries it beyond the last milestone at 40.
  // The comparison with the full list fails on a milestone that is missing, repeated or out of
  // order.
  RealSeconds(40 * 60);
  EXPECT_EQ(clock.currentMinutes, 40);
  std::vector<std::string> expected;
  for (int m = 0; m < TarnSessionAnalyticsManager::kMilestones; ++m)
    expected.push_back(std::string(TarnSessionAnalyticsManager::Name(
        static_cast<TarnSessionAnalyticsManager::SessionThreshold>(m))));
  EXPECT_THAT(Names(), ElementsAreArray(expected));
  Time::SetTimeScale(1);
}

TEST_F(Analytics, WithoutSendingTheMilestonesStillAdvanceAndASwitchedOffOneIsSkipped) {
  auto& clock = StartClock(false);
  // The array counts from 0, so index 1 is the second milestone. The minutes then read 1, still 1
  // when the second minute passes, and 3 after the third: the clock runs on, but a switched-off
  // milestone neither updates the count nor raises its event.
  clock.milestoneOn[1] = false;  // two minutes
  int raised = 0, twoRaised = 0;
  TarnSessionAnalyticsManager::onMinuteMethod[0] += [&] { ++raised; };
  TarnSessionAnalyticsManager::onMinuteMethod[1] += [&] { ++twoRaised; };
  RealSeconds(TarnSessionAnalyticsManager::kFirstWait + 61.25);
  EXPECT_EQ(clock.currentMinutes, 1);
  RealSeconds(60);
  EXPECT_EQ(clock.currentMinutes, 1) << "the switched-off milestone changes nothing";
  RealSeconds(60);
  EXPECT_EQ(clock.currentMinutes, 3);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(twoRaised, 0);
  EXPECT_THAT(Names(), ElementsAre()) << "no SESSION line without sendAnalytics";
  // The handlers refer to local counters of this test, and the events are static, so a handler
  // left behind would write to variables that no longer exist.
  TarnSessionAnalyticsManager::onMinuteMethod[0].Clear();
  TarnSessionAnalyticsManager::onMinuteMethod[1].Clear();
}

TEST_F(Analytics, TheHubIsOneAndItsAbsenceIsLogged) {
  {
    LogCapture log;
    EXPECT_EQ(TarnAnalysisManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(
        "TarnAnalysisManager instance is null. Make sure the instance is initialized before "
        "accessing it."));
  }
  TarnAnalysisManager& first = TarnAnalysisManager::Ensure();
  auto& extra = GameObject::Create("another hub");
  extra.AddComponent<TarnAnalysisManager>();
  // Taken before the frame runs, because the second hub's object is destroyed in it. The Ref then
  // tests as false, while the plain reference may no longer be used.
  Ref<GameObject> extraRef(extra);
  Frames(1);
  EXPECT_EQ(TarnAnalysisManager::Instance(), &first);
  EXPECT_FALSE(extraRef) << "the second one removes itself";
}

TEST_F(Analytics, AFailingStartListenerIsLoggedAndTheGameGoesOn) {
  TarnAnalysisManager& hub = TarnAnalysisManager::Ensure();
  bool remote = false;
  // Both listeners are added before any frame has run, in time for the start-up events. The second
  // shows that an exception thrown in the first event does not keep the next one from being
  // raised.
  hub.onAnalyticsInitialised += [] { throw std::runtime_error("listener broke"); };
  hub.onRemoteConfigInitialised += [&] { remote = true; };
  LogCapture log;
  Frames(3);
  EXPECT_TRUE(log.Contains("Analytics start-up listener failed: listener broke"));
  EXPECT_TRUE(remote);
}

}  // namespace
}  // namespace cs::test
