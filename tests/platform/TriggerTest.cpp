// Trigger volumes: enter, stay and exit as bodies pass, leave, vanish or are filtered out, and the
// order of the physics callbacks within a fixed step.
#include <gmock/gmock.h>

#include <functional>

#include "PhysicsKit.h"
#include "platform/physics/CharacterController.h"
#include "platform/runtime/Runtime.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// Listeners from the helpers below write to one shared journal as "Object.event:Other", so a test
// can check who was told what, and in which order across objects.
class TriggerTest : public RuntimeFixture {
 protected:
  // A 2 m trigger cube standing on the origin, listening.
  GameObject& Zone(const std::string& name = "Zone", Vector3 at = {0, 1, 0}) {
    // The last argument makes the box a trigger. At the default place it spans -1 to 1 in x and z
    // and 0 to 2 in y; the distances in the tests are worked out from that.
    GameObject& z = MakeBox(name, at, {2, 2, 2}, true);
    z.AddComponent<Hearing>(&journal);
    return z;
  }
  // A small kinematic body, listening.
  GameObject& Walker(const std::string& name, Vector3 at) {
    GameObject& w = MakeBox(name, at, {0.5f, 0.5f, 0.5f});
    w.AddComponent<Rigidbody>().isKinematic = true;
    w.AddComponent<Hearing>(&journal);
    return w;
  }
  std::vector<std::string> journal;
};

// One way of moving a walker through the zone. equip runs once, after the walker is placed
// outside; moveTo gets the x due in this frame, which a walker that moves by itself may ignore.
struct Passage {
  const char* name;
  std::function<void(GameObject&)> equip;            // makes the walker move-able this way
  std::function<void(GameObject&, float x)> moveTo;  // called every frame along the way
};

class WalkThroughTest : public TriggerTest, public ::testing::WithParamInterface<Passage> {};

// Walks from x = -4 to 4 through a zone spanning -1 to 1. A box 0.5 m wide first touches it near x
// = -1.25 and is clear again past 1.25, so the walk starts and ends well outside. Both sides must
// hear one enter, then stays, then one exit.
TEST_P(WalkThroughTest, EnterAndExitOnceEachOnBothSides) {
  Zone();
  // Built bare instead of with Walker(), because the order in which body and collider are added is
  // part of what the cases vary.
  GameObject& w = GameObject::Create("Walker");
  w.transform().SetPosition({-4, 1, 0});
  w.AddComponent<Hearing>(&journal);
  GetParam().equip(w);
  // The limit lies a little above 4 so that rounding gathered over eighty additions of 0.1 does
  // not drop the last step.
  for (float x = -4; x <= 4.01f; x += 0.1f) {
    GetParam().moveTo(w, x);
    Frames(1);
  }
  // Leaves time for an exit still to come, as with the dynamic body, which travels at its own
  // speed and not with x.
  Frames(10);
  for (const char* side : {"Zone", "Walker"}) {
    std::string other = std::string(side) == "Zone" ? "Walker" : "Zone";
    std::string prefix = std::string(side) + ".";
    EXPECT_EQ(CountOf(journal, prefix + "enter:" + other), 1u) << side;
    EXPECT_EQ(CountOf(journal, prefix + "exit:" + other), 1u) << side;
    auto mine = Starting(journal, prefix);
    // front() and back() need a non-empty list, and an enter, a stay and an exit make three, so
    // the test stops here if there are fewer.
    ASSERT_GE(mine.size(), 3u);
    EXPECT_EQ(mine.front(), prefix + "enter:" + other);
    EXPECT_EQ(mine.back(), prefix + "exit:" + other);
    for (size_t i = 1; i + 1 < mine.size(); ++i) EXPECT_EQ(mine[i], prefix + "stay:" + other);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Movers, WalkThroughTest,
    ::testing::Values(
        Passage{"KinematicMovePosition",
                [](GameObject& w) {
                  w.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
                  w.AddComponent<Rigidbody>().isKinematic = true;
                },
                [](GameObject& w, float x) {
                  w.GetComponent<Rigidbody>()->MovePosition({x, 1, 0});
                }},
        Passage{"KinematicTransform",
                [](GameObject& w) {
                  w.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
                  w.AddComponent<Rigidbody>().isKinematic = true;
                },
                [](GameObject& w, float x) {
                  w.transform().SetPosition({x, 1, 0});
                }},
        // The body exists, shapeless, before its collider joins it.
        Passage{"KinematicBodyBeforeItsCollider",
                [](GameObject& w) {
                  w.AddComponent<Rigidbody>().isKinematic = true;
                  w.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
                },
                [](GameObject& w, float x) {
                  w.GetComponent<Rigidbody>()->MovePosition({x, 1, 0});
                }},
        // A body whose only collider is itself a trigger (a walker the zone only feels).
        Passage{"KinematicBodyWithATriggerCollider",
                [](GameObject& w) {
                  w.AddComponent<Rigidbody>().isKinematic = true;
                  w.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f}).isTrigger = true;
                },
                [](GameObject& w, float x) {
                  w.GetComponent<Rigidbody>()->MovePosition({x, 1, 0});
                }},
        Passage{
            "CharacterController",
            [](GameObject& w) {
              auto& cc = w.AddComponent<CharacterController>();
              cc.radius = 0.3f;
              cc.height = 1.f;
            },
            [](GameObject& w, float x) {
              // Move takes a displacement, so the wanted x is turned into the distance from where
              // the walker is now: from -4 to -3.9 that is 0.1. A step that falls short is made up
              // by the next one.
              w.GetComponent<CharacterController>()->Move({x - w.transform().position().x, 0, 0});
            }},
        Passage{"DynamicBody",
                [](GameObject& w) {
                  w.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
                  auto& rb = w.AddComponent<Rigidbody>();
                  rb.useGravity = false;
                  // The 5.25 m from x = -4 to the point where it clears the zone take about 0.9 s
                  // at this speed; moveTo is empty because nothing else drives it.
                  rb.SetVelocity({6, 0, 0});
                },
                [](GameObject&, float) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One way for a pair to part without walking away. The name matters: if it begins with "Zone" the
// test takes the zone as the side that left, otherwise the walker.
struct Leaving {
  const char* name;
  std::function<void(GameObject& zone, GameObject& walker)> leave;
  bool leaverHearsExit;  // the side that left is still active and hears its own exit
};

class LeaveInsideTest : public TriggerTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeaveInsideTest, TheOtherSideHearsOneExitAndNoMoreStays) {
  GameObject& zone = Zone();
  GameObject& walker = Walker("Walker", {0, 1, 0});
  Frames(5);
  ASSERT_EQ(CountOf(journal, "Zone.enter:Walker"), 1u);
  journal.clear();
  GetParam().leave(zone, walker);
  Frames(10);
  bool zoneLeft = std::string(GetParam().name).rfind("Zone", 0) == 0;
  std::string stayer = zoneLeft ? "Walker" : "Zone";
  std::string leaver = zoneLeft ? "Zone" : "Walker";
  EXPECT_EQ(CountOf(journal, stayer + ".exit:" + leaver), 1u);
  // An object that is inactive or destroyed hears nothing more, while one that lost just its
  // collider still has a live listener to be told.
  EXPECT_EQ(CountOf(journal, leaver + ".exit:" + stayer), GetParam().leaverHearsExit ? 1u : 0u);
  EXPECT_EQ(Starting(journal, stayer + ".stay").size(), 0u);
  EXPECT_EQ(Starting(journal, stayer + ".enter").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveInsideTest,
    ::testing::Values(
        Leaving{"ObjectDeactivated", [](GameObject&, GameObject& w) { w.SetActive(false); }, false},
        Leaving{
            "ColliderDisabled",
            [](GameObject&, GameObject& w) { w.GetComponent<BoxCollider>()->SetEnabled(false); },
            true},
        Leaving{"ObjectDestroyed", [](GameObject&, GameObject& w) { Destroy(&w); }, false},
        Leaving{"ColliderDestroyed",
                [](GameObject&, GameObject& w) { Destroy(w.GetComponent<BoxCollider>()); }, true},
        Leaving{"ZoneDeactivated", [](GameObject& z, GameObject&) { z.SetActive(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroys its own object, freed at once, from its first enter: the object's later components
// must not be told (nor touched) after that.
class SelfDestroying : public Component {
 public:
  // The call frees this component too, so nothing may use its members once it returns.
  void OnTriggerEnter(Collider&) override { gameObject().runtime().DestroyImmediate(gameObject()); }
};

// The listener added last would write "Walker.enter:Zone" if the dispatch went on over the freed
// object's components. The zone is another object and must still hear a matching enter and exit.
TEST_F(TriggerTest, AnObjectFreedByItsOwnCallbackTellsNoMoreOfItsComponents) {
  Zone();
  GameObject& walker = GameObject::Create("Walker");
  walker.transform().SetPosition({0, 1, 0});
  walker.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
  walker.AddComponent<Rigidbody>().isKinematic = true;
  walker.AddComponent<SelfDestroying>();
  walker.AddComponent<Hearing>(&journal);  // after the one that destroys the object
  Frames(5);
  EXPECT_EQ(CountOf(journal, "Walker.enter:Zone"), 0u);
  EXPECT_EQ(CountOf(journal, "Zone.enter:Walker"), 1u);
  EXPECT_EQ(CountOf(journal, "Zone.exit:Walker"), 1u);
  EXPECT_EQ(GameObject::Find("Walker"), nullptr);
}

TEST_F(TriggerTest, ReactivatedInsideEntersAgain) {
  Zone();
  GameObject& walker = Walker("Walker", {0, 1, 0});
  Frames(3);
  walker.SetActive(false);
  Frames(3);
  walker.SetActive(true);
  Frames(3);
  // The prefix "Zone.e" picks out enter and exit and skips the stays, whose number depends on the
  // frames run.
  EXPECT_THAT(Starting(journal, "Zone.e"),
              ElementsAre("Zone.enter:Walker", "Zone.exit:Walker", "Zone.enter:Walker"));
}

// ZoneA spans x from -1 to 1 and ZoneB from -0.5 to 1.5. At x = 0.2 the walker covers -0.05 to
// 0.45, wholly inside both, and a single move brings it there from outside both.
TEST_F(TriggerTest, TwoOverlappingTriggersBothReportTheBody) {
  Zone("ZoneA", {0, 1, 0});
  Zone("ZoneB", {0.5f, 1, 0});
  Walker("Walker", {-3, 1, 0}).GetComponent<Rigidbody>()->MovePosition({0.2f, 1, 0});
  Frames(5);
  EXPECT_EQ(CountOf(journal, "ZoneA.enter:Walker"), 1u);
  EXPECT_EQ(CountOf(journal, "ZoneB.enter:Walker"), 1u);
  EXPECT_EQ(CountOf(journal, "Walker.enter:ZoneA"), 1u);
  EXPECT_EQ(CountOf(journal, "Walker.enter:ZoneB"), 1u);
}

// The cart has the body but no collider, the basket the collider but no body. The body's object
// gets the callback, while the zone is told of the collider that came in; the basket's own
// listener stays silent.
TEST_F(TriggerTest, ChildColliderReportsToItsRigidBodysObject) {
  Zone();
  GameObject& cart = GameObject::Create("Cart");
  cart.transform().SetPosition({-4, 1, 0});
  cart.AddComponent<Rigidbody>().isKinematic = true;
  cart.AddComponent<Hearing>(&journal);
  GameObject& basket = GameObject::Create("Basket", &cart.transform());
  basket.transform().SetLocalPosition({0, 0, 0});
  basket.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
  basket.AddComponent<Hearing>(&journal);
  Frames(2);
  cart.GetComponent<Rigidbody>()->MovePosition({0, 1, 0});
  Frames(3);
  EXPECT_EQ(CountOf(journal, "Cart.enter:Zone"), 1u);
  EXPECT_EQ(CountOf(journal, "Zone.enter:Basket"), 1u);
  EXPECT_TRUE(Starting(journal, "Basket.").empty());
}

// Neither box has a rigid body, so even a full overlap makes no event on either side.
TEST_F(TriggerTest, StaticSceneryInsideAStaticTriggerIsNotReported) {
  Zone();
  MakeBox("Shelf", {0, 1, 0}, {1, 1, 1}).AddComponent<Hearing>(&journal);
  Frames(5);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerTest, DisabledComponentsHearTriggersInactiveObjectsDoNot) {
  GameObject& zone = Zone();
  // Switches off the listening component alone; its object and the trigger collider stay active,
  // so the enter still arrives.
  zone.GetComponent<Hearing>()->SetEnabled(false);
  Walker("Walker", {0, 1, 0});
  Frames(3);
  EXPECT_EQ(CountOf(journal, "Zone.enter:Walker"), 1u);
}

struct Filtering {
  const char* name;
  std::function<void(GameObject& zone, GameObject& walker, bool ignore)> apply;
};

class TriggerFilterTest : public TriggerTest, public ::testing::WithParamInterface<Filtering> {};

TEST_P(TriggerFilterTest, IgnoredPairIsSilentUntilAllowedAgain) {
  GameObject& zone = Zone();
  GameObject& walker = Walker("Walker", {-4, 1, 0});
  zone.SetLayer(9);
  walker.SetLayer(8);
  GetParam().apply(zone, walker, true);
  walker.GetComponent<Rigidbody>()->MovePosition({0, 1, 0});
  Frames(5);
  EXPECT_TRUE(journal.empty());
  // Lifting the rule with the walker already inside must bring the enter, though nothing moves any
  // more.
  GetParam().apply(zone, walker, false);
  Frames(3);
  EXPECT_EQ(CountOf(journal, "Zone.enter:Walker"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Filters, TriggerFilterTest,
                         ::testing::Values(Filtering{"Layers",
                                                     [](GameObject&, GameObject&, bool ignore) {
                                                       Physics::IgnoreLayerCollision(8, 9, ignore);
                                                     }},
                                           Filtering{"ColliderPair",
                                                     [](GameObject& z, GameObject& w, bool ignore) {
                                                       Physics::IgnoreCollision(
                                                           *z.GetComponent<BoxCollider>(),
                                                           *w.GetComponent<BoxCollider>(), ignore);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Notes the frame steps around the physics callbacks.
class Clock : public Component {
 public:
  explicit Clock(std::vector<std::string>* j) : journal_(j) {}
  void FixedUpdate() override { journal_->push_back("FixedUpdate"); }
  void LateUpdate() override { journal_->push_back("LateUpdate"); }

 private:
  // Not owned: it points at the fixture's journal, which has to outlive the component's last
  // callback.
  std::vector<std::string>* journal_;
};

// Four pairs stand 10 m apart so they cannot touch one another, and each is due a different event
// in the same step: A enters Zone1, B stays in Zone2, C leaves Zone3 and D hits Block.
TEST_F(TriggerTest, OneStepTellsEnterThenStayThenExitThenCollisionBetweenFixedAndLateUpdate) {
  const float step = 0.02f;  // one fixed step per frame
  GameObject::Create("Clock").AddComponent<Clock>(&journal);
  Zone("Zone1", {0, 1, 0});
  Zone("Zone2", {10, 1, 0});
  Zone("Zone3", {20, 1, 0});
  MakeBox("Block", {30, 1, 0}, {2, 2, 2}).AddComponent<Hearing>(&journal);
  GameObject& a = Walker("A", {0, 1, -5});
  Walker("B", {10, 1, 0});
  GameObject& c = Walker("C", {20, 1, 0});
  GameObject& d = MakeBox("D", {30, 1, -5}, {0.5f, 0.5f, 0.5f});
  d.AddComponent<Rigidbody>().useGravity = false;
  d.AddComponent<Hearing>(&journal);
  // Gets the enters of B and C over with, so that the step under test owes B a stay and C an exit.
  Frames(3, step);
  a.transform().SetPosition({0, 1, 0});
  c.transform().SetPosition({20, 1, -5});
  // The block's face is at z = -1 and D reaches 0.25 m either side of its centre, so at -1.1 the
  // two overlap by 0.15 m.
  d.transform().SetPosition({30, 1, -1.1f});
  journal.clear();
  Frames(1, step);
  // Events are grouped by kind, not by pair, and within each trigger pair the zone is told before
  // the walker.
  EXPECT_THAT(journal, ElementsAre("FixedUpdate", "Zone1.enter:A", "A.enter:Zone1", "Zone2.stay:B",
                                   "B.stay:Zone2", "Zone3.exit:C", "C.exit:Zone3",
                                   "Block.collision:D", "D.collision:Block", "LateUpdate"));
}

TEST_F(TriggerTest, SceneChangeReportsNoExitToWhatSurvivesIt) {
  rt.ReplaceScene([&] {
    Zone();
    Walker("Walker", {0, 1, 0}).dontDestroyOnLoad = true;
  });
  Frames(3);
  journal.clear();
  // Takes the zone away while the flag keeps the walker. Unlike destroying one side in
  // LeaveInsideTest, this must not read as an exit.
  rt.ReplaceScene([] {});
  Frames(3);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace cs::test
