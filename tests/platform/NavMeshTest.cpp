// The navmesh and its agents: what is baked as walkable, arrival exactly on the destination,
// agents keeping apart, furniture moved into the way, and calls the caller got wrong.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PhysicsKit.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"

namespace cs::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class NavMeshTest : public RuntimeFixture {
 protected:
  // A 16 x 10 m floor (x -8..8, z -5..5) with a 4 m rack across its middle at x = 0.
  void SetUp() override {
    MakeBox("Floor", {0, -0.5f, 0}, {16, 1, 10}).AddComponent<NavMeshSource>();
    MakeBox("Rack", {0, 1, 0}, {1, 2, 4}).AddComponent<NavMeshSource>(NavArea::Obstacle);
  }
  NavMeshAgent& Agent(const std::string& name, Vector3 at) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    return go.AddComponent<NavMeshAgent>();
  }
  static bool OnMesh(Vector3 p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 0.05f);
  }
  // Runs until the agent has arrived (or the time is up); false if it never did.
  bool WalkUntilArrived(NavMeshAgent& a, double seconds = 20) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      Frames(1);
      if (a.arrived()) return true;
    }
    return false;
  }
  NavMeshSystem& nav() { return NavMeshSystem::For(rt); }
};

TEST_F(NavMeshTest, BakesFloorsAsWalkableAndKeepsAgentsOffObstaclesAndEdges) {
  ASSERT_TRUE(NavMesh::Bake());
  struct Case {
    Vector3 at;
    bool walkable;
  } cases[] = {
      {{-4, 0, 0}, true},     // open floor
      {{0, 0, 0}, false},     // inside the rack's outline, not a room within it
      {{0, 0, 2.2f}, false},  // within an agent's radius of the rack
      {{0, 0, 2.5f}, true},   // past the rack's end
      {{7.6f, 0, 0}, true},   // near the floor's edge, inside the radius margin
      {{7.9f, 0, 0}, false},  // within a radius of the edge
      {{0, 2, 0}, false},     // on top of the rack: obstacles are never floor
  };
  for (const Case& c : cases) EXPECT_EQ(OnMesh(c.at), c.walkable) << c.at.x << "," << c.at.z;
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({-4, 1.5f, 1}, hit, 2));
  EXPECT_EQ(hit.position, (Vector3{-4, 0, 1}));  // floors come out at their true height
}

TEST_F(NavMeshTest, MovingTriggersAndHeldThingsAreNotBaked) {
  GameObject& zone = MakeBox("Zone", {-4, 0.5f, 0}, {2, 1, 2}, true);
  zone.AddComponent<NavMeshSource>(NavArea::Obstacle);
  GameObject& crate = MakeBox("Crate", {4, 0.5f, 0}, {2, 1, 2});
  crate.AddComponent<Rigidbody>().isKinematic = true;
  crate.AddComponent<NavMeshSource>(NavArea::Obstacle);
  ASSERT_TRUE(NavMesh::Bake());
  EXPECT_TRUE(OnMesh({-4, 0, 0}));
  EXPECT_TRUE(OnMesh({4, 0, 0}));
}

class ArrivalTest : public NavMeshTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(ArrivalTest, StandsExactlyOnTheDestinationsXAndZ) {
  NavMeshAgent& a = Agent("Customer", {-6, 0, -3});
  Vector3 goal = GetParam();
  ASSERT_TRUE(a.SetDestination(goal));
  ASSERT_TRUE(WalkUntilArrived(a));
  Vector3 p = a.transform().position();
  EXPECT_EQ(p.x, goal.x);
  EXPECT_EQ(p.z, goal.z);
  EXPECT_EQ(p.y, 0.f);
  EXPECT_EQ(a.velocity(), Vector3{});
  EXPECT_EQ(a.remainingDistance(), 0.f);
  EXPECT_FALSE(a.hasPath());
  // It stays put while another walks right through its spot.
  NavMeshAgent& b = Agent("Passer", {goal.x - 3, 0, goal.z});
  b.SetDestination({goal.x + 3, 0, goal.z});
  Frames(240);
  EXPECT_EQ(a.transform().position().x, goal.x);
  EXPECT_EQ(a.transform().position().z, goal.z);
}

INSTANTIATE_TEST_SUITE_P(Destinations, ArrivalTest,
                         ::testing::Values(Vector3{-6.13f, 0, 3.77f},  // open floor
                                           Vector3{4.37f, 0, 0.91f},   // behind the rack
                                           Vector3{0.f, 0, -3.3f},     // past the rack's end
                                           Vector3{-6, 0, -3}));       // where it already is

// A queue along a desk: three customers stand on their places 0.85 m apart and the one sent to
// the front place walks round them, from behind or from the side. The one standing on the next
// place does not hold it short of its own.
TEST_F(NavMeshTest, OneSentPastAStandingQueueToItsFrontPlaceStandsExactlyThere) {
  MakeBox("Desk", {-3.1f, 0.5f, -2}, {0.8f, 1, 2.4f})
      .AddComponent<NavMeshSource>(NavArea::Obstacle);
  const Vector3 front{-4, 0, -3};
  for (Vector3 from : {Vector3{-4, 0, 3}, Vector3{-7, 0, -1}, Vector3{-6, 0, -4.5f}}) {
    SCOPED_TRACE(testing::Message() << "from " << from.x << "," << from.z);
    std::vector<NavMeshAgent*> standing;
    for (int i = 1; i <= 3; ++i) {
      Vector3 place = front + Vector3{0, 0, 0.85f * static_cast<float>(i)};
      standing.push_back(&Agent("Queued" + std::to_string(i), place));
      standing.back()->radius = 0.31f;
      standing.back()->SetDestination(place);
    }
    Frames(5);
    NavMeshAgent& late = Agent("Late", from);
    late.radius = 0.33f;
    late.speed = 2.2f;
    ASSERT_TRUE(late.SetDestination(front));
    EXPECT_TRUE(WalkUntilArrived(late));
    EXPECT_EQ(late.transform().position().x, front.x);
    EXPECT_EQ(late.transform().position().z, front.z);
    for (NavMeshAgent* a : standing) EXPECT_TRUE(a->arrived());
    for (NavMeshAgent* a : standing) Destroy(&a->gameObject());
    Destroy(&late.gameObject());
    Frames(1);
  }
}

TEST_F(NavMeshTest, TwoAgentsSentToOnePointDoNotOverlapOnTheWay) {
  NavMeshAgent& a = Agent("A", {-6, 0, -0.4f});
  NavMeshAgent& b = Agent("B", {-6, 0, 0.4f});
  a.SetDestination({6, 0, 4});
  b.SetDestination({6, 0, 4});
  float closest = 1e9f;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    if (a.velocity().magnitude() > 0.5f && b.velocity().magnitude() > 0.5f)
      closest =
          std::min(closest, Vector3::Distance(a.transform().position(), b.transform().position()));
  }
  EXPECT_LT(closest, 1e9f);  // they did walk together
  EXPECT_GT(closest, (a.radius + b.radius) * 0.85f);
  EXPECT_TRUE(a.arrived() || b.arrived());
  EXPECT_GT(Vector3::Distance(a.transform().position(), b.transform().position()),
            (a.radius + b.radius) * 0.85f);
}

TEST_F(NavMeshTest, RackMovedAcrossTheAisleIsWalkedAround) {
  // A movable rack parked at the side, then pushed across the agent's way.
  GameObject& rack = MakeBox("Movable", {-3, 1, 4.2f}, {1, 2, 0.6f});
  auto& obstacle = rack.AddComponent<NavMeshObstacle>(Vector3{1, 2, 0.6f});
  MakeBox("Wall", {-3, 1, -3.5f}, {0.3f, 2, 3});        // the aisle beside the rack is 1.6 m wide
  rack.AddComponent<NavMeshSource>(NavArea::Obstacle);  // ignored: obstacles are not baked
  NavMeshAgent& a = Agent("Customer", {-7, 0, -1});
  Vector3 goal{6, 0, -4};
  ASSERT_TRUE(a.SetDestination(goal));
  Frames(20);
  rack.transform().SetPosition({-3, 1, -1.2f});
  rack.transform().SetEulerAngles({0, 90, 0});  // now 0.6 x 1 across the aisle's 1.6 m
  int framesToCarve = 0;
  while (!obstacle.carved() && framesToCarve < 120) {
    Frames(1);
    ++framesToCarve;
  }
  EXPECT_LE(framesToCarve, 60);  // within one second
  bool entered = false;
  for (int i = 0; i < 1200 && !a.arrived(); ++i) {
    Frames(1);
    Vector3 p = a.transform().position();
    entered |= std::fabs(p.x + 3) < 0.3f && std::fabs(p.z + 1.2f) < 0.5f;
  }
  EXPECT_FALSE(entered);
  ASSERT_TRUE(a.arrived());
  EXPECT_EQ(a.transform().position().x, goal.x);
  EXPECT_EQ(a.transform().position().z, goal.z);
}

TEST_F(NavMeshTest, CarriedObstacleCutsNothingUntilItRests) {
  GameObject& rack = MakeBox("Movable", {-4, 1, 3}, {1, 2, 1});
  auto& obstacle = rack.AddComponent<NavMeshObstacle>(Vector3{1, 2, 1});
  Frames(30);
  ASSERT_TRUE(obstacle.carved());
  for (int i = 0; i < 30; ++i) {
    rack.transform().Translate({0.05f, 0, 0});
    Frames(1);
    // Once it has strayed past its move threshold from the cut, the cut is gone.
    if (i * 0.05f > obstacle.carvingMoveThreshold) {
      EXPECT_FALSE(obstacle.carved()) << i;
    }
  }
  EXPECT_TRUE(OnMesh({-4, 0, 3}));  // where it stood is open again
  Frames(30);
  EXPECT_TRUE(obstacle.carved());
  EXPECT_FALSE(OnMesh(rack.transform().position() - Vector3{0, 1, 0}));
  rack.SetActive(false);
  Frames(5);
  EXPECT_TRUE(OnMesh(rack.transform().position() - Vector3{0, 1, 0}));
}

TEST_F(NavMeshTest, ReachableAsksAboutABoxThatDoesNotStandYet) {
  // The rack across the middle leaves a gap of 3 m at each end (z 2..5 and -5..-2). A movable
  // piece closes the lower one; the box asked about may close the upper.
  GameObject& piece = MakeBox("Movable", {0, 1, -3.5f}, {0.6f, 2, 3});
  piece.AddComponent<NavMeshObstacle>(Vector3{0.6f, 2, 3});
  ASSERT_TRUE(NavMesh::Bake());
  Frames(2);
  const Vector3 from{-6, 0, 0};
  const std::vector<Vector3> targets{{6, 0, 0}, {-6, 0, 4}};
  struct Case {
    const char* what;
    NavBox box;
    bool across;
  } cases[] = {
      {"far away", {{-6, 1, -4}, {0.5f, 1, 0.5f}}, true},
      {"across the upper gap", {{0, 1, 3.5f}, {0.3f, 1, 1.5f}}, false},
      {"along the upper gap, turned", {{0, 1, 3.5f}, {1.5f, 1, 0.3f}, 90}, false},
      {"in the upper gap, leaving a way past", {{0, 1, 4.2f}, {0.3f, 1, 0.8f}}, true},
      {"on the start", {{-6, 1, 0}, {0.5f, 1, 0.5f}}, false},
  };
  for (const Case& c : cases) {
    std::vector<bool> got = NavMesh::Reachable(from, targets, c.box);
    ASSERT_EQ(got.size(), 2u) << c.what;
    EXPECT_EQ(got[0], c.across) << c.what;
    EXPECT_EQ(got[1], std::string_view(c.what) != "on the start") << c.what;
  }
  // The agents' own floor is untouched: the upper gap is still walkable.
  EXPECT_TRUE(OnMesh({0, 0, 3.5f}));
  NavMeshAgent& a = Agent("Customer", from);
  ASSERT_TRUE(a.SetDestination({6, 0, 0}));
  EXPECT_TRUE(WalkUntilArrived(a));
  // The piece moved off the lower gap opens it to the next question.
  piece.transform().SetPosition({-6, 1, -4});
  Frames(30);
  EXPECT_TRUE(NavMesh::Reachable(from, {{6, 0, 0}}, {{0, 1, 3.5f}, {0.3f, 1, 1.5f}})[0]);
}

TEST_F(NavMeshTest, AgentFacesWhereItWalks) {
  NavMeshAgent& a = Agent("Customer", {-6, 0, -3});
  a.SetDestination({-1, 0, -3});
  Frames(60);
  EXPECT_NEAR(a.transform().eulerAngles().y, 90.f, 5.f);  // along +x
  EXPECT_NEAR(a.velocity().x, a.speed, 0.2f);
}

TEST_F(NavMeshTest, MovedByGameCodeTheAgentCarriesOnFromThere) {
  NavMeshAgent& a = Agent("Customer", {-6, 0, -3});
  Vector3 goal{-6, 0, 3};
  a.SetDestination(goal);
  Frames(10);
  a.transform().SetPosition({5, 0, 3});
  Frames(2);
  EXPECT_GT(a.transform().position().x, 4.f);
  ASSERT_TRUE(WalkUntilArrived(a));
  EXPECT_EQ(a.transform().position().x, goal.x);
  EXPECT_EQ(a.transform().position().z, goal.z);
}

TEST_F(NavMeshTest, StoppedAgentStandsAndGoesOnWhenReleased) {
  NavMeshAgent& a = Agent("Customer", {-6, 0, -3});
  a.SetDestination({6, 0, -3});
  Frames(30);
  a.SetStopped(true);
  Frames(60);
  Vector3 stood = a.transform().position();
  Frames(30);
  EXPECT_NEAR(Vector3::Distance(a.transform().position(), stood), 0.f, 0.01f);
  EXPECT_TRUE(a.hasPath());
  a.SetStopped(false);
  EXPECT_TRUE(WalkUntilArrived(a));
}

TEST_F(NavMeshTest, DestinationOffTheMeshGoesToTheNearestPointOnIt) {
  NavMeshAgent& a = Agent("Customer", {-6, 0, -3});
  LogCapture log;
  ASSERT_TRUE(a.SetDestination({30, 0, -3}));
  EXPECT_EQ(log.Lines().size(), 1u);
  Vector3 d = a.destination();
  EXPECT_NEAR(d.x, 8 - 0.3f, 0.11f);
  EXPECT_EQ(d.z, -3.f);
  ASSERT_TRUE(WalkUntilArrived(a));
  EXPECT_EQ(a.transform().position().x, d.x);
}

TEST_F(NavMeshTest, AgentAddedBeforeTheFloorWaitsThenWalks) {
  rt.DestroyAll();
  NavMeshAgent& a = Agent("Customer", {-6, 0, -3});
  EXPECT_FALSE(a.isOnNavMesh());
  MakeBox("Floor", {0, -0.5f, 0}, {16, 1, 10}).AddComponent<NavMeshSource>();
  Frames(1);
  EXPECT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.SetDestination({2, 0, 2}));
  EXPECT_TRUE(WalkUntilArrived(a));
}

struct BadCall {
  const char* name;
  std::function<bool(NavMeshAgent&)> call;
};

class NavBadInputTest : public NavMeshTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(NavBadInputTest, FailsLogsOneLineAndLeavesTheAgentWhereItWas) {
  NavMeshAgent& a = Agent("Customer", {-6, 0, -3});
  Frames(2);
  Vector3 before = a.transform().position();
  LogCapture log;
  EXPECT_FALSE(GetParam().call(a));
  EXPECT_EQ(log.Lines().size(), 1u);
  Frames(30);
  if (a.gameObject().activeSelf()) {
    EXPECT_EQ(a.transform().position(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, NavBadInputTest,
                         ::testing::Values(BadCall{"NaNDestination",
                                                   [](NavMeshAgent& a) {
                                                     return a.SetDestination({kNaN, 0, 0});
                                                   }},
                                           BadCall{"DestinationFarFromAnyMesh",
                                                   [](NavMeshAgent& a) {
                                                     return a.SetDestination({500, 0, 0});
                                                   }},
                                           BadCall{"NaNWarp",
                                                   [](NavMeshAgent& a) {
                                                     return a.Warp({0, kNaN, 0});
                                                   }},
                                           BadCall{"AgentOnDeactivatedObject",
                                                   [](NavMeshAgent& a) {
                                                     a.gameObject().SetActive(false);
                                                     return a.SetDestination({2, 0, 2});
                                                   }},
                                           BadCall{"AgentDisabled",
                                                   [](NavMeshAgent& a) {
                                                     a.SetEnabled(false);
                                                     return a.SetDestination({2, 0, 2});
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, AgentsOnRemovedObjectsLeaveTheCrowd) {
  NavMeshAgent& a = Agent("A", {-6, 0, -3});
  Agent("B", {-6, 0, 3}).SetDestination({6, 0, 3});
  Ref<NavMeshAgent> handle(a);
  Frames(2);
  EXPECT_EQ(nav().agentCount(), 2);
  Destroy(&a.gameObject());
  Frames(2);
  EXPECT_EQ(nav().agentCount(), 1);
  EXPECT_TRUE(handle == nullptr);
  EXPECT_THROW(handle->SetDestination({0, 0, 0}), MissingReferenceError);
}

TEST_F(NavMeshTest, AgentPlacedAtANonFinitePositionStaysOffTheMesh) {
  LogCapture log;
  NavMeshAgent& a = Agent("Customer", {kNaN, 0, 0});
  Frames(5);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_EQ(log.Lines().size(), 1u);  // said once, not every frame
  EXPECT_FALSE(a.SetDestination({0, 0, 3}));
  a.transform().SetPosition({-6, 0, -3});
  Frames(1);
  EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavMeshTest, RebakeKeepsAgentsWalkingToWhereTheyWereGoing) {
  NavMeshAgent& a = Agent("Customer", {-6, 0, -3});
  Vector3 goal{6, 0, 3};
  a.SetDestination(goal);
  Frames(30);
  MakeBox("Step", {-4, 0.05f, 4}, {1, 0.1f, 1}).AddComponent<NavMeshSource>();
  ASSERT_TRUE(WalkUntilArrived(a));
  EXPECT_EQ(a.transform().position().x, goal.x);
  EXPECT_EQ(a.transform().position().z, goal.z);
}

TEST_F(NavMeshTest, NothingWalkableMeansNoMeshAndALine) {
  rt.DestroyAll();
  MakeBox("Wall", {0, 1, 0}, {1, 2, 4}).AddComponent<NavMeshSource>(NavArea::Obstacle);
  LogCapture log;
  EXPECT_FALSE(NavMesh::Bake());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_FALSE(nav().baked());
  EXPECT_FALSE(OnMesh({2, 0, 2}));
}

}  // namespace
}  // namespace cs::test
