// The physics world and the navigation of a runtime: made when first needed, emptied by scene
// changes, gone with the runtime, and the debug view's lines.
#include <gmock/gmock.h>

#include <algorithm>

#include "PhysicsKit.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/DebugDraw.h"

namespace cs::test {
namespace {

class WorldLifecycleTest : public RuntimeFixture {};

TEST_F(WorldLifecycleTest, WorldIsMadeByTheFirstColliderAndHoldsOneBodyPerThing) {
  EXPECT_EQ(PhysicsWorld::Find(rt), nullptr);
  MakeFloor();
  ASSERT_NE(PhysicsWorld::Find(rt), nullptr);
  GameObject& crate = MakeBox("Crate", {0, 1, 0}, {1, 1, 1});
  GameObject::Create("Lid", &crate.transform()).AddComponent<BoxCollider>();
  crate.AddComponent<Rigidbody>();
  MakeBox("Zone", {5, 1, 0}, {1, 1, 1}, true);
  Frames(1);
  // Floor, zone, and one body for the crate and its lid.
  EXPECT_EQ(PhysicsWorld::For(rt).bodyCount(), 3);
}

TEST_F(WorldLifecycleTest, SceneChangeLeavesOnlyWhatIsKept) {
  rt.ReplaceScene([] {
    MakeFloor();
    MakeBox("Kept", {0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}).dontDestroyOnLoad = true;
    MakeBox("Zone", {0, 1, 0}, {2, 2, 2}, true);
  });
  Frames(2);
  rt.ReplaceScene([] {});
  Frames(2);
  EXPECT_EQ(PhysicsWorld::For(rt).bodyCount(), 1);
}

TEST_F(WorldLifecycleTest, RuntimeGoesDownWithEverythingMidStride) {
  std::vector<std::string> journal;
  {
    Runtime local;
    MakeFloor().AddComponent<NavMeshSource>();
    MakeBox("Zone", {0, 1, 0}, {2, 2, 2}, true).AddComponent<Hearing>(&journal);
    GameObject& box = MakeBox("Box", {0, 1, 0}, {0.4f, 0.4f, 0.4f});
    box.AddComponent<Rigidbody>();
    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition({3, 1.1f, 0});
    player.AddComponent<CharacterController>();
    GameObject& walker = GameObject::Create("Walker");
    walker.transform().SetPosition({-5, 0, -5});
    walker.AddComponent<NavMeshAgent>().SetDestination({5, 0, 5});
    MakeBox("Movable", {5, 1, -5}, {1, 2, 1}).AddComponent<NavMeshObstacle>();
    for (int i = 0; i < 30; ++i) local.Step(1.f / 60);
    ASSERT_EQ(CountOf(journal, "Zone.enter:Box"), 1u);
  }
  // The box was still inside the zone; the zone was already gone when the box went.
  EXPECT_EQ(CountOf(journal, "Zone.exit:Box"), 0u);
}

TEST_F(WorldLifecycleTest, DebugViewDrawsCollidersTriggersAndTheNavmeshOnlyWhenOn) {
  MakeFloor().AddComponent<NavMeshSource>();
  MakeBox("Zone", {0, 1, 0}, {2, 2, 2}, true);
  GameObject::Create("Walker").AddComponent<NavMeshAgent>();
  DebugDraw::Clear();
  Frames(1);
  EXPECT_TRUE(DebugDraw::lines().empty());
  DebugDraw::SetEnabled(true);
  Frames(1);
  auto lines = DebugDraw::lines();
  DebugDraw::SetEnabled(false);
  DebugDraw::Clear();
  auto drawn = [&](Color c) {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.color == c; });
  };
  EXPECT_TRUE(drawn(Color{0.35f, 0.9f, 0.35f}));   // scenery
  EXPECT_TRUE(drawn(Color{1.f, 0.85f, 0.2f}));     // trigger
  EXPECT_TRUE(drawn(Color{0.1f, 0.3f, 0.9f, 1}));  // navmesh edge
}

}  // namespace
}  // namespace cs::test
