// The street played through the script driver: hidden through the guided run, then over a minute
// of a normal run every car passes its route points in order and the bus stands ten seconds at
// each stop; a player stepping onto the road in front of a car stops it short and gets one horn.
#include <gmock/gmock.h>

#include <map>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

TEST(StreetScenario, TheTrafficIsHiddenThroughTheGuidedRun) {
  TempDir dir;
  auto run = PlayLabelled(dir.path(),
                          "scene GamePlay\n"
                          "wait 5\n"
                          "state => state\n"
                          "ambient => street\n"
                          "quit\n");
  ASSERT_TRUE(run["state"]["state"]["isTutorial"].get<bool>());
  EXPECT_FALSE(run["street"]["trafficShown"].get<bool>());
  for (const json& car : run["street"]["cars"]) EXPECT_EQ(car["waypoint"], 0) << car;
}

TEST(StreetScenario, CarsLoopTheirRoutesAndTheBusStandsTenSecondsAtEachStop) {
  TempDir dir;
  std::string script = "pref set tutsDone int 1\nscene GamePlay\nframes 2\n";
  for (int s = 0; s <= 60; ++s) script += "ambient => t" + std::to_string(s) + "\nwait 1\n";
  script += "quit\n";
  auto run = PlayLabelled(dir.path(), script);
  ASSERT_TRUE(run["t0"]["trafficShown"].get<bool>());
  std::map<std::string, std::vector<int>> passed;  // each vehicle's points, in the order driven to
  std::map<std::string, int> stoppedRun, stops;
  for (int s = 0; s <= 60; ++s) {
    for (const json& car : run["t" + std::to_string(s)]["cars"]) {
      std::string name = car["name"];
      int point = car["waypoint"];
      auto& seen = passed[name];
      if (seen.empty() || seen.back() != point) seen.push_back(point);
      if (car["stopped"].get<bool>()) {
        ++stoppedRun[name];
      } else if (stoppedRun[name] > 0) {
        // Sampled once a second, a ten-second stop shows stopped in ten samples or eleven.
        EXPECT_THAT(stoppedRun[name], ::testing::AllOf(::testing::Ge(10), ::testing::Le(11)))
            << name << " at " << s << " s";
        ++stops[name];
        stoppedRun[name] = 0;
      }
    }
  }
  // Sampled once a second, a car may cross a short corner segment between two samples, so
  // from one sample to the next its point moves on by one or two, never back.
  const std::map<std::string, int> routeLength = {{"Car1", 4}, {"Car2", 4}, {"Bus", 5}};
  ASSERT_EQ(passed.size(), routeLength.size());
  for (const auto& [name, seen] : passed) {
    SCOPED_TRACE(name);
    int n = routeLength.at(name);
    int wraps = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
      int step = (seen[i] - seen[i - 1] + n) % n;
      EXPECT_TRUE(step == 1 || step == 2) << seen[i - 1] << " to " << seen[i];
      wraps += seen[i] < seen[i - 1];
    }
    EXPECT_GE(wraps, 1) << "looped back to the start";
  }
  EXPECT_GE(stops["Bus"], 1);
  EXPECT_EQ(stops["Car1"] + stops["Car2"], 0);
}

TEST(StreetScenario, APlayerOnTheRoadStopsTheCarShortAndGetsOneHorn) {
  TempDir dir;
  // Car1 leaves x -27 along z -11 at 10 units a second; the player stands in its lane at x 5.
  auto run = PlayLabelled(dir.path(),
                          "pref set tutsDone int 1\n"
                          "scene GamePlay\n"
                          "frames 2\n"
                          "goto 5 -11\n"
                          "wait 8\n"
                          "ambient => waiting\n"
                          "wait 2\n"
                          "ambient => still waiting\n"
                          "goto 0 -2\n"
                          "wait 2\n"
                          "ambient => clear\n"
                          "quit\n");
  auto car1 = [](const json& street) {
    for (const json& c : street["cars"])
      if (c["name"] == "Car1") return c;
    return json();
  };
  json waiting = car1(run["waiting"]);
  ASSERT_TRUE(waiting["waiting"].get<bool>()) << waiting;
  float x = waiting["position"][0];
  EXPECT_LT(x, 5 - 2.f) << "stops short of the player";
  EXPECT_EQ(car1(run["still waiting"])["position"], waiting["position"]);
  EXPECT_EQ(car1(run["still waiting"])["horns"], 1);
  EXPECT_FALSE(car1(run["clear"])["waiting"].get<bool>());
  EXPECT_GT(car1(run["clear"])["position"][0].get<float>(), 5.f);
}

}  // namespace
}  // namespace cs::test
