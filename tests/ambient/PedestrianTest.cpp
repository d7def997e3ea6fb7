// The pedestrians' kit on a small street of its own: people start within the spawn distances of
// the player, never more than the cap, walk their chain and leave at its end or far from the
// player; one who cannot walk on leaves and another takes their place.
#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "RuntimeFixture.h"
#include "ambient/PedestrianCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace cs::test {
namespace {

float Flat(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class PedestrianTest : public RuntimeFixture {
 protected:
  // A sidewalk 40 m long and 4 m wide (x -20..20, z -2..2); the player stands at its middle.
  void SetUp() override {
    Box("Sidewalk", {0, -0.5f, 0}, {40, 1, 4}).AddComponent<NavMeshSource>();
    player = &GameObject::Create("Player");
    player->SetTag("Player");
    auto& go = GameObject::Create("Pedestrians");
    crowd = &go.AddComponent<PedestrianCrowd>();
    crowd->chains = {{{-18, 0, -0.6f}, {0, 0, -0.6f}, {18, 0, -0.6f}},
                     {{18, 0, 0.6f}, {-18, 0, 0.6f}}};
    crowd->maxAlive = 4;
    crowd->minSpawnDistance = 3;
    crowd->maxSpawnDistance = 10;
    crowd->leaveDistance = 14;
    for (int i = 0; i < 8; ++i) {
      auto& person = GameObject::Create("Pedestrian" + std::to_string(i), &go.transform());
      person.AddComponent<NavMeshAgent>();
      person.SetActive(false);
      crowd->people.emplace_back(person);
    }
  }
  GameObject& Box(const std::string& name, Vector3 at, Vector3 size) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>(size);
    return go;
  }
  // Runs the street for `seconds`, calling `look` with the walkers after each tenth of a second.
  template <class F>
  void Watch(double seconds, F look) {
    for (double t = 0; t < seconds; t += 0.1) {
      RunFor(0.1);
      look(crowd->walkers());
    }
  }
  GameObject* player = nullptr;
  PedestrianCrowd* crowd = nullptr;
};

TEST_F(PedestrianTest, PeopleStartAroundThePlayerWithinTheCapAndLeaveFarFromIt) {
  std::map<int, Vector3> firstSeen;
  size_t most = 0;
  float farthest = 0;
  Watch(90, [&](const std::vector<PedestrianCrowd::Walker>& walkers) {
    most = std::max(most, walkers.size());
    for (const auto& w : walkers) {
      Vector3 at = w.person->transform().position();
      firstSeen.try_emplace(w.walk, at);
      farthest = std::max(farthest, Flat(at, player->transform().position()));
      EXPECT_LT(std::fabs(at.z), 1.5f) << "on its chain's sidewalk";
    }
  });
  EXPECT_EQ(most, 4u);
  EXPECT_GT(firstSeen.size(), 8u) << "walks end and others begin";
  for (const auto& [walk, at] : firstSeen) {
    float d = Flat(at, player->transform().position());
    EXPECT_GE(d, 3 - 0.3f) << "walk " << walk;
    EXPECT_LE(d, 10 + 0.3f) << "walk " << walk;
  }
  EXPECT_LE(farthest, 14 + 0.2f) << "gone once beyond the leave distance";
}

TEST_F(PedestrianTest, SomeoneWhoCannotWalkOnLeavesAndAnotherTakesTheirPlace) {
  // A wall across the whole sidewalk at x = 6: nobody gets past it.
  Box("Wall", {6, 1, 0}, {0.4f, 2, 4}).AddComponent<NavMeshSource>(NavArea::Obstacle);
  std::map<int, std::pair<Vector3, double>> still;  // each walk: where it stood, since when
  std::map<int, bool> sides;  // each walk: whether it started west of the wall
  double now = 0, longest = 0;
  Watch(120, [&](const std::vector<PedestrianCrowd::Walker>& walkers) {
    now += 0.1;
    for (const auto& w : walkers) {
      Vector3 at = w.person->transform().position();
      auto [side, first] = sides.try_emplace(w.walk, at.x < 6);
      EXPECT_EQ(at.x < 6, side->second) << "walk " << w.walk << " got through the wall";
      auto [it, fresh] = still.try_emplace(w.walk, at, now);
      if (!fresh && Flat(it->second.first, at) > PedestrianCrowd::kStuckReach)
        it->second = {at, now};
      longest = std::max(longest, now - it->second.second);
    }
  });
  // One creeping along the wall may restart the watch once before standing still.
  EXPECT_LT(longest, 2 * crowd->stuckSeconds) << "nobody stands stuck for long";
  EXPECT_GT(crowd->leftStuck(), 0) << "those at the wall left";
  EXPECT_GT(sides.size(), static_cast<size_t>(crowd->leftStuck()))
      << "and others took their places";
  EXPECT_GE(crowd->alive(), 3);
}

}  // namespace
}  // namespace cs::test
