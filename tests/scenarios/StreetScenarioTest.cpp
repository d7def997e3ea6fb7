// The street played through the script driver: hidden through the guided run, then over a minute
// of a normal run every car passes its route points in order and the bus stands ten seconds at
// each stop; a player stepping onto the road in front of a car stops it short and gets one horn;
// pedestrians walk the sidewalks within their cap.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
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

// Walking into the store hides the street's props and walking out shows them; the bus stop's
// timetable shows as the player walks up and hides itself; the welcome sign is the guided run's.
TEST(StreetScenario, ThePropsFollowThePlayerInAndOutAndTheBusStopShowsItsTimetable) {
  TempDir dir;
  auto run = PlayLabelled(dir.path(),
                          "pref set tutsDone int 1\n"
                          "scene GamePlay\n"
                          "frames 2\n"
                          "active WelcomeSign => sign\n"
                          "ambient => outside\n"
                          "walk 0 1 4\n"
                          "wait 0.5\n"
                          "state => in\n"
                          "ambient => inside\n"
                          "walk 0 -1 4\n"
                          "wait 0.5\n"
                          "ambient => out again\n"
                          "goto -6 -6.5\n"
                          "wait 0.5\n"
                          "active BusStop/busTimetable => timetable\n"
                          "wait 2\n"
                          "active BusStop/busTimetable => timetable later\n"
                          "quit\n");
  EXPECT_EQ(run["sign"], false) << "not in a normal run";
  EXPECT_EQ(run["outside"]["scenery"]["StreetProps"], true);
  ASSERT_TRUE(run["in"]["state"]["insideStore"].get<bool>());
  EXPECT_EQ(run["inside"]["scenery"]["StreetProps"], false);
  EXPECT_EQ(run["out again"]["scenery"]["StreetProps"], true);
  EXPECT_EQ(run["timetable"], true);
  EXPECT_EQ(run["timetable later"], false);
  auto guided = PlayLabelled(dir.path() / "guided",
                             "scene GamePlay\nframes 2\nactive WelcomeSign => sign\nquit\n");
  EXPECT_EQ(guided["sign"], true) << "the guided run keeps it";
}

// Five minutes of the street, sampled every five seconds: never more people than the cap, all of
// them on the sidewalks (none in the store, none on the road), each walking on.
TEST(StreetScenario, PedestriansStayWithinTheCapOnTheSidewalksAndKeepWalking) {
  TempDir dir;
  std::string script = "pref set tutsDone int 1\nscene GamePlay\nframes 2\n";
  constexpr int kSamples = 60;
  for (int s = 0; s <= kSamples; ++s) script += "ambient => t" + std::to_string(s) + "\nwait 5\n";
  script += "quit\n";
  auto run = PlayLabelled(dir.path(), script);
  const int cap = run["t0"]["pedestrianCap"];
  EXPECT_EQ(cap, 12);
  int most = 0, total = 0;
  std::vector<std::map<int, std::pair<float, float>>> at(kSamples + 1);
  for (int s = 0; s <= kSamples; ++s) {
    const json& street = run["t" + std::to_string(s)];
    const json& people = street["pedestrians"];
    EXPECT_LE(static_cast<int>(people.size()), cap) << "at " << 5 * s << " s";
    most = std::max(most, static_cast<int>(people.size()));
    total += static_cast<int>(people.size());
    for (const json& p : people) {
      float x = p["position"][0], z = p["position"][2];
      bool inStore = x > -9 && x < 9 && z > 0 && z < 16;
      bool onRoad = z > -15.5f && z < -8.5f;
      EXPECT_FALSE(inStore) << p << " at " << 5 * s << " s";
      EXPECT_FALSE(onRoad) << p << " at " << 5 * s << " s";
      at[static_cast<size_t>(s)][p["walk"].get<int>()] = {x, z};
    }
  }
  EXPECT_EQ(most, cap) << "the street fills up";
  EXPECT_GT(total, kSamples * cap / 2) << "and stays busy";
  // Whoever is on the same walk at two samples ten seconds apart has walked on.
  for (int s = 2; s <= kSamples; ++s)
    for (const auto& [walk, now] : at[static_cast<size_t>(s)]) {
      auto before = at[static_cast<size_t>(s - 2)].find(walk);
      if (before == at[static_cast<size_t>(s - 2)].end()) continue;
      float dx = now.first - before->second.first, dz = now.second - before->second.second;
      EXPECT_GT(std::sqrt(dx * dx + dz * dz), 1.f) << "walk " << walk << " by " << 5 * s << " s";
    }
  EXPECT_EQ(run["t" + std::to_string(kSamples)]["pedestriansLeftStuck"], 0);
}

}  // namespace
}  // namespace cs::test
