// The cars and the bus on their routes: a long frame never hops over the point driven to, a stop
// lasts ten seconds with the wheels paused, and a person in the lane makes a vehicle wait (the
// player also gets its horn, once).
#include <gmock/gmock.h>

#include <memory>

#include "RuntimeFixture.h"
#include "ambient/CarMoving.h"
#include "ambient/RouteDriving.h"
#include "ambient/StreetTraffic.h"
#include "core/RunState.h"

namespace cs::test {
namespace {

// The rows cover a gap longer than the step, shorter than it, equal to it, and no gap at all. The
// last one matters because there is no direction to take from a point to itself: dividing by that
// zero length would give NaN, and a NaN coordinate fails the near checks below.
TEST(RouteDriving, AStepNeverGoesPastThePointDrivenTo) {
  const struct {
    const char* what;
    Vector3 from, to;
    float distance;
    Vector3 expected;
  } cases[] = {
      {"a short step moves by its length", {0, 0, 0}, {10, 0, 0}, 2, {2, 0, 0}},
      {"a step longer than the gap lands on the point",
       {0, 0, 0},
       {1.2f, 0, 0},
       2.5f,
       {1.2f, 0, 0}},
      {"a step of exactly the gap lands on the point", {0, 0, 3}, {0, 0, 0}, 3, {0, 0, 0}},
      {"standing on the point stays there", {4, 0, 4}, {4, 0, 4}, 2, {4, 0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Vector3 got = StepToward(c.from, c.to, c.distance);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
  }
}

// The lane starts at the origin, heads along +x, reaches 5 units ahead and extends 1.4 to each
// side. The side limit is inclusive, so a person at z 1.4 counts and one at 1.6 does not, while x
// 5.5 is past the reach.
TEST(RouteDriving, APersonIsInTheLaneOnlyAheadAndWithinItsWidth) {
  const struct {
    const char* what;
    Vector3 person;
    bool inLane;
  } cases[] = {
      {"straight ahead", {3, 0, 0}, true},
      {"ahead, at the lane's edge", {3, 0, 1.4f}, true},
      {"ahead, beside the lane", {3, 0, 1.6f}, false},
      {"behind", {-1, 0, 0}, false},
      {"beyond the reach", {5.5f, 0, 0}, false},
      {"ahead, higher up (height does not count)", {2, 3, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(InLaneAhead({0, 0, 0}, {1, 0, 0}, c.person, 5, 1.4f), c.inLane);
  }
}

class TrafficTest : public RuntimeFixture {
 protected:
  // Each point becomes an object of its own, and the order of the list is the order of driving.
  std::vector<Ref<Transform>> Route(std::initializer_list<Vector3> points) {
    std::vector<Ref<Transform>> out;
    for (Vector3 p : points) {
      auto& go = GameObject::Create("point");
      go.transform().SetPosition(p);
      out.emplace_back(go.transform());
    }
    return out;
  }
  template <class T>
  T& Vehicle(Vector3 at, std::vector<Ref<Transform>> route) {
    // The route is set after the component is added, so it must be in place before the first
    // MoveAlongWaypoints call. Passing a named route copies it, which lets a test go on using the
    // same point references.
    auto& go = GameObject::Create("vehicle");
    go.transform().SetPosition(at);
    T& v = go.AddComponent<T>();
    v.waypoints = std::move(route);
    return v;
  }
  // An empty street, for the tests in which no person should make a vehicle wait.
  StreetPeople nobody;
};

TEST_F(TrafficTest, ALongFramePassesEveryPointInOrderInsteadOfCirclingOne) {
  // 11.2 units at 2.5 a frame: the fifth step would hop from 1.2 short to 1.3 past, and back.
  auto route = Route({{11.2f, 0, 0}, {11.2f, 0, 11.2f}, {0, 0, 0}});
  auto& car = Vehicle<CarMoving>({0, 0, 0}, route);
  std::vector<int> reached;
  for (int frame = 0; frame < 40; ++frame) {
    // The index names the point being driven to, so a change during the move means the point it
    // held before was reached.
    int before = car.currentWaypointIndex;
    car.MoveAlongWaypoints(0.25f, nobody);
    if (car.currentWaypointIndex != before) reached.push_back(before);
  }
  // Stops the test before the iterator arithmetic below could run past the end. One lap is about
  // 38 units and 40 frames of 2.5 cover up to 100, so later entries may belong to the next lap and
  // are not compared.
  ASSERT_GE(reached.size(), 3u);
  EXPECT_THAT(std::vector<int>(reached.begin(), reached.begin() + 3),
              ::testing::ElementsAre(0, 1, 2));
}

TEST_F(TrafficTest, ACarWithAOnePointRouteStaysAtIt) {
  auto& car = Vehicle<CarMoving>({-7, 0, 3}, Route({{5, 0, 0}}));
  for (float dt : {1 / 60.f, 0.2f, 0.5f})
    for (int frame = 0; frame < 200; ++frame) car.MoveAlongWaypoints(dt, nobody);
  EXPECT_LT((car.transform().position() - Vector3{5, 0, 0}).magnitude(), 1.f);
}

TEST_F(TrafficTest, TheBusStandsTenSecondsAtAStopWithItsWheelsPaused) {
  auto route = Route({{10, 0, 0}, {20, 0, 0}, {0, 0, 0}});
  auto& bus = Vehicle<BusMoving>({0, 0, 0}, route);
  // The stop is the same point reference that the route holds, not merely a point at the same
  // position.
  bus.stoppingWayPoints = {route[0]};
  bus.anim = Ref<Animator>(bus.gameObject().AddComponent<Animator>());
  const float dt = 0.1f;
  float t = 0;
  // The five second limit ends the loop if the bus never stops, and the assertion after it then
  // reports the failure.
  while (!bus.isStopped && t < 5) {
    bus.MoveAlongWaypoints(dt, nobody);
    t += dt;
  }
  ASSERT_TRUE(bus.isStopped);
  Vector3 at = bus.transform().position();
  EXPECT_FALSE(bus.anim->enabled());
  float stood = 0;
  while (bus.isStopped && stood < 20) {
    EXPECT_EQ(bus.currentWaypointIndex, 0) << "the index moves on only after the stop";
    bus.MoveAlongWaypoints(dt, nobody);
    stood += dt;
  }
  // Time is counted in whole frames of 0.1, so the stop may measure up to 0.15 seconds off.
  EXPECT_NEAR(stood, BusMoving::kStopSeconds, dt * 1.5f);
  EXPECT_LT((bus.transform().position() - at).magnitude(), 1e-4f);
  EXPECT_TRUE(bus.anim->enabled());
  EXPECT_EQ(bus.currentWaypointIndex, 1);
  // A route point that is not a stop is driven past.
  for (int frame = 0; frame < 30; ++frame) bus.MoveAlongWaypoints(dt, nobody);
  // Three seconds take the bus past point 1, ten units on, but not over the twenty units back to
  // point 2.
  EXPECT_EQ(bus.currentWaypointIndex, 2);
  EXPECT_FALSE(bus.isStopped);
}

// Each case gets a new car. The car of the first case stays in the scene, but only the current one
// is driven.
TEST_F(TrafficTest, AVehicleWaitsForAPersonInItsLaneAndHonksOnceAtThePlayer) {
  const struct {
    const char* what;
    bool player;
    int horns;
  } cases[] = {{"the player", true, 1}, {"a customer", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& car = Vehicle<CarMoving>({0, 0, 0}, Route({{40, 0, 0}}));
    StreetPeople people;
    Vector3 person{12, 0, 0.5f};
    if (c.player) {
      people.hasPlayer = true;
      people.player = person;
    } else {
      people.others.push_back(person);
    }
    for (int frame = 0; frame < 300; ++frame) car.MoveAlongWaypoints(1 / 60.f, people);
    float x = car.transform().position().x;
    EXPECT_TRUE(car.waiting());
    EXPECT_LT(x, person.x - 2) << "stops short of the person";
    // Together the two bounds put the car between laneReach + 0.5 and 2 units short of the person
    // at x 12, so a car that never set off fails as well.
    EXPECT_GT(x, person.x - car.laneReach - 0.5f) << "drove up to the person first";
    // The wait lasts many frames, so a count of 1 shows that the horn sounds per wait and not per
    // frame.
    EXPECT_EQ(car.hornsBlown(), c.horns);
    // The way clears: it drives on past where the person stood.
    people = {};
    for (int frame = 0; frame < 120; ++frame) car.MoveAlongWaypoints(1 / 60.f, people);
    EXPECT_FALSE(car.waiting());
    EXPECT_GT(car.transform().position().x, person.x);
  }
}

TEST_F(TrafficTest, TheStreetSeesACustomerInTheLaneAndTheCarWaitsWithoutHonking) {
  auto& host = GameObject::Create("controller");
  auto& run = host.AddComponent<RunState>();
  auto& traffic = host.AddComponent<StreetTraffic>();
  traffic.run = Ref<RunState>(run);
  auto& group = GameObject::Create("TrafficCars");
  traffic.TrafficCars = Ref<GameObject>(group);
  auto& car = Vehicle<CarMoving>({0, 0, 0}, Route({{40, 0, 0}}));
  car.transform().SetParent(&group.transform());
  traffic.cars.emplace_back(car);
  auto& customer = GameObject::Create("Customer0");
  // The customer is handed to the traffic nowhere in this test; Step has to find it in the scene,
  // where it carries the NPC tag.
  customer.SetTag("NPC");
  customer.transform().SetPosition({10, 0, 0.3f});
  for (int frame = 0; frame < 240; ++frame) traffic.Step(1 / 60.f);
  EXPECT_TRUE(car.waiting());
  EXPECT_LT(car.transform().position().x, 8.f);
  EXPECT_EQ(car.hornsBlown(), 0);
  // Gone from the street (back in the pool), the way is clear.
  customer.SetActive(false);
  for (int frame = 0; frame < 120; ++frame) traffic.Step(1 / 60.f);
  EXPECT_FALSE(car.waiting());
  EXPECT_GT(car.transform().position().x, 10.f);
}

// The group starts hidden, so the first step must leave it that way and the second must show it.
// The run flag is read again on each step, not once at the start.
TEST_F(TrafficTest, TheTrafficStaysHiddenThroughTheGuidedRunAndShowsAfterIt) {
  auto& host = GameObject::Create("controller");
  auto& run = host.AddComponent<RunState>();
  auto& traffic = host.AddComponent<StreetTraffic>();
  traffic.run = Ref<RunState>(run);
  auto& group = GameObject::Create("TrafficCars");
  traffic.TrafficCars = Ref<GameObject>(group);
  group.SetActive(false);
  run.isTutorial = true;
  traffic.Step(0.1f);
  EXPECT_FALSE(traffic.shown());
  run.isTutorial = false;
  traffic.Step(0.1f);
  EXPECT_TRUE(traffic.shown());
}

}  // namespace
}  // namespace cs::test
