// Rigid bodies: falling and resting, forces, kinematic moves, bodies added and removed at run
// time, ignored contacts, and the collision-enter report.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "PhysicsKit.h"
#include "platform/log/Debug.h"

namespace cs::test {
namespace {

// Bodies are dropped, pushed, carried or switched off, then the simulation runs for a number of
// frames or seconds and the transform, velocity or journal is checked. Product() makes the usual
// subject, a box 0.4 m on each side, so one lying on the floor at y = 0 has its centre at 0.2.
// Hearing components on the boxes, and on the floor where needed, write their collisions to the
// shared journal, and Starting() picks out one object's entries. ForceModeTest runs the same
// fixture over a table of pushes.
class RigidbodyTest : public RuntimeFixture {
 protected:
  // A 0.4 m product box with a body.
  Rigidbody& Product(const std::string& name, Vector3 at) {
    GameObject& go = MakeBox(name, at, {0.4f, 0.4f, 0.4f});
    go.AddComponent<Hearing>(&journal);
    return go.AddComponent<Rigidbody>();
  }
  std::vector<std::string> journal;
};

TEST_F(RigidbodyTest, ThrownBoxFallsAndComesToRestOnTheFloor) {
  MakeFloor();
  Rigidbody& rb = Product("Box", {0, 1.5f, 0});
  rb.AddForce({3, 2, 0}, ForceMode::VelocityChange);
  Frames(10);
  EXPECT_GT(rb.gameObject().transform().position().x, 0.2f);  // the throw carried it
  RunFor(6);
  Vector3 p = rb.gameObject().transform().position();
  EXPECT_NEAR(p.y, 0.2f, 0.01f);
  EXPECT_LT(rb.velocity().magnitude(), 0.05f);
  // Near-zero speed is not enough: the body must also have been put to sleep by the end of the
  // run.
  EXPECT_TRUE(rb.IsSleeping());
}

TEST_F(RigidbodyTest, RemovingTheBodyFreezesTheObjectWhereItIs) {
  MakeFloor();
  Rigidbody& rb = Product("Box", {0, 3, 0});
  GameObject& box = rb.gameObject();
  Frames(20);
  Vector3 falling = box.transform().position();
  ASSERT_LT(falling.y, 2.9f);
  Destroy(&rb);
  // The reference position is taken a frame after Destroy, so any movement within that frame does
  // not count against the freeze.
  Frames(1);
  Vector3 frozen = box.transform().position();
  Frames(60);
  EXPECT_EQ(box.transform().position(), frozen);
  EXPECT_EQ(box.GetComponent<Rigidbody>(), nullptr);
  // Its collider stays where it stopped, now part of the scenery.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{frozen.x, 5, frozen.z}, {0, -1, 0}}, 10, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &box);
  // The ray comes from above and meets the top face, half the box's height of 0.4 over its centre.
  EXPECT_NEAR(hit.point.y, frozen.y + 0.2f, 1e-3f);
}

TEST_F(RigidbodyTest, BodyAddedToAStaticBoxAtRunTimeFalls) {
  MakeFloor();
  GameObject& box = MakeBox("Box", {0, 2, 0}, {0.4f, 0.4f, 0.4f});
  Frames(10);
  // An exact comparison: without a body the simulation must not touch the transform at all.
  EXPECT_EQ(box.transform().position().y, 2.f);
  box.AddComponent<Rigidbody>();
  RunFor(2);
  EXPECT_NEAR(box.transform().position().y, 0.2f, 0.01f);
}

// A push and the velocity it should give a body of this mass after one step of 0.02 s.
struct Push {
  ForceMode mode;
  Vector3 amount;
  float mass;
  Vector3 velocityAfterOneStep;
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<Push> {};

TEST_P(ForceModeTest, ChangesVelocityAtTheNextStepAndOnlyThen) {
  const float step = 0.02f;
  Rigidbody& rb = Product("Box", {0, 5, 0});
  rb.useGravity = false;
  rb.mass = GetParam().mass;
  Frames(1, step);
  rb.AddForce(GetParam().amount, GetParam().mode);
  // AddForce only queues the push, so the velocity is still zero until the next step applies it.
  EXPECT_EQ(rb.velocity(), Vector3{});
  Frames(1, step);
  Vector3 v = rb.velocity();
  Vector3 want = GetParam().velocityAfterOneStep;
  EXPECT_NEAR(v.x, want.x, 1e-4f);
  EXPECT_NEAR(v.y, want.y, 1e-4f);
  EXPECT_NEAR(v.z, want.z, 1e-4f);
  // If the Force case were still acting, three more steps would raise x from 1 to 4.
  Frames(3, step);
  EXPECT_NEAR(rb.velocity().x, want.x, 1e-4f);  // a force lasts one step, not for ever
}

// Force gives 100 / 2 * 0.02 = 1 and Acceleration, which leaves mass out, 100 * 0.02 = 2. Impulse
// divides by mass but not by time, 4 / 2 = 2, and VelocityChange uses the amount as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(Push{ForceMode::Force, {100, 0, 0}, 2, {1, 0, 0}},
                      Push{ForceMode::Acceleration, {100, 0, 0}, 2, {2, 0, 0}},
                      Push{ForceMode::Impulse, {4, 0, 2}, 2, {2, 0, 1}},
                      Push{ForceMode::VelocityChange, {4, 0, 2}, 2, {4, 0, 2}}));

TEST_F(RigidbodyTest, WithoutGravityABodyDriftsAtItsVelocity) {
  Rigidbody& rb = Product("Box", {0, 5, 0});
  rb.useGravity = false;
  rb.SetVelocity({1, 0, 0});
  RunFor(1, 0.02f);
  Vector3 p = rb.gameObject().transform().position();
  // One second at 1 m/s is 1 m. The tolerance of 0.03 leaves room for one step more or less, which
  // is 0.02 m.
  EXPECT_NEAR(p.x, 1.f, 0.03f);
  EXPECT_NEAR(p.y, 5.f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityMovesWhereToldAndPushesBoxes) {
  MakeFloor();
  Rigidbody& cart = Product("Cart", {-2, 0.5f, 0});
  // The cart hangs with its underside at y = 0.3, clear of the floor, so it would drop if gravity
  // acted on it. The box reaches up to 0.4, which gives the cart 0.1 m to push against.
  cart.isKinematic = true;
  Rigidbody& box = Product("Box", {0, 0.2f, 0});
  Frames(10);
  EXPECT_EQ(cart.gameObject().transform().position(), (Vector3{-2, 0.5f, 0}));
  for (int i = 1; i <= 100; ++i) {
    // Each step moves the cart 0.03 m, or 1.5 m/s, and after 100 steps it stands at -2 + 3 = 1.
    cart.MovePosition({-2 + i * 0.03f, 0.5f, 0});
    Frames(1, 0.02f);
  }
  EXPECT_NEAR(cart.gameObject().transform().position().x, 1.f, 1e-4f);
  EXPECT_GT(box.gameObject().transform().position().x, 1.f);  // pushed ahead of it
}

TEST_F(RigidbodyTest, PickedUpBoxFollowsTheHandThenFliesWhenThrown) {
  MakeFloor();
  GameObject& hand = GameObject::Create("Hand");
  hand.transform().SetPosition({0, 1.5f, 0});
  Rigidbody& rb = Product("Box", {3, 0.2f, 0});
  Frames(10);
  // Picked up: it stops being simulated and rides in the hand.
  rb.isKinematic = true;
  rb.gameObject().transform().SetParent(&hand.transform(), false);
  // The local position is set after parenting, so it is measured from the hand: half a metre in
  // front of it.
  rb.gameObject().transform().SetLocalPosition({0, 0, 0.5f});
  for (int i = 0; i < 30; ++i) {
    hand.transform().Translate({0, 0, 0.05f});
    Frames(1);
  }
  Vector3 held = rb.gameObject().transform().position();
  // Thirty moves of 0.05 carry the hand to z = 1.5, and the offset of 0.5 puts the box at 2. A box
  // still being simulated would have dropped from the hand's height.
  EXPECT_NEAR(held.z, 2.f, 1e-4f);
  EXPECT_NEAR(held.y, 1.5f, 1e-4f);
  // Thrown forward.
  rb.gameObject().transform().SetParent(nullptr, true);
  // The body becomes dynamic before the impulse is given, since a kinematic one is not moved by
  // forces.
  rb.isKinematic = false;
  rb.AddForce({0, 2, 8}, ForceMode::Impulse);
  RunFor(3);
  Vector3 landed = rb.gameObject().transform().position();
  EXPECT_GT(landed.z, held.z + 2);
  EXPECT_NEAR(landed.y, 0.2f, 0.01f);
}

TEST_F(RigidbodyTest, TransformMovedByGameCodeTeleportsADynamicBody) {
  MakeFloor();
  Rigidbody& rb = Product("Box", {0, 0.2f, 0});
  Frames(30);
  // The box has settled by now. The new position must be taken over by the body, not overwritten
  // with the old one at the next step, and the box must then fall from there.
  rb.gameObject().transform().SetPosition({5, 2, 5});
  RunFor(2);
  Vector3 p = rb.gameObject().transform().position();
  EXPECT_NEAR(p.x, 5, 0.01f);
  EXPECT_NEAR(p.z, 5, 0.01f);
  EXPECT_NEAR(p.y, 0.2f, 0.01f);
}

TEST_F(RigidbodyTest, FallingBoxReportsOneCollisionEnterToEachSide) {
  MakeFloor().AddComponent<Hearing>(&journal);
  Rigidbody& rb = Product("Box", {0, 2, 0});
  RunFor(4);
  // Four seconds leave the box lying on the floor for a long time, so a single entry shows that
  // continued contact is not reported as a new enter.
  EXPECT_THAT(Starting(journal, "Box.collision"), ::testing::ElementsAre("Box.collision:Floor"));
  EXPECT_THAT(Starting(journal, "Floor.collision"), ::testing::ElementsAre("Floor.collision:Box"));
  const Collision& c = rb.GetComponent<Hearing>()->last;
  EXPECT_EQ(c.gameObject, GameObject::Find("Floor"));
  EXPECT_NEAR(c.normal.y, 1.f, 1e-3f);  // from the floor towards the box
  EXPECT_NEAR(c.point.y, 0.f, 0.02f);
  // The box was falling at about 6 m/s: the floor comes up at it that fast.
  EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.8f), 0.3f);
  // Each side gets the normal from its own point of view, so the floor's copy points the opposite
  // way, down.
  EXPECT_NEAR(GameObject::Find("Floor")->GetComponent<Hearing>()->last.normal.y, -1.f, 1e-3f);
}

TEST_F(RigidbodyTest, IgnoredFloorLetsOneBoxFallThroughAndHoldsTheOther) {
  GameObject& floor = MakeFloor();
  Rigidbody& ghost = Product("Ghost", {0, 1, 0});
  Rigidbody& solid = Product("Solid", {2, 1, 0});
  // The exemption is for this pair of colliders only, so the second box must still land on the
  // same floor.
  Physics::IgnoreCollision(*ghost.GetComponent<BoxCollider>(), *floor.GetComponent<BoxCollider>());
  RunFor(2);
  EXPECT_LT(ghost.gameObject().transform().position().y, -2.f);
  EXPECT_NEAR(solid.gameObject().transform().position().y, 0.2f, 0.01f);
  EXPECT_TRUE(Starting(journal, "Ghost.collision").empty());
}

TEST_F(RigidbodyTest, LayerMatrixDecidesWhatFallsThrough) {
  MakeFloor().SetLayer(10);
  Rigidbody& rb = Product("Box", {0, 1, 0});
  rb.gameObject().SetLayer(9);
  Physics::IgnoreLayerCollision(9, 10);
  // The pair is set as 9, 10 and asked for as 10, 9, so the order of the two layers must not
  // matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
  RunFor(1.5);
  EXPECT_LT(rb.gameObject().transform().position().y, -1.f);
}

TEST_F(RigidbodyTest, NonFiniteInputsAreDroppedWithALogLine) {
  Rigidbody& rb = Product("Box", {0, 5, 0});
  rb.useGravity = false;
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  LogCapture log;
  rb.AddForce({kNaN, 0, 0});
  rb.SetVelocity({0, kNaN, 0});
  rb.MovePosition({0, 0, kNaN});
  Frames(5);
  // Each of the three calls logs one line when it is made or applied, and the five frames must not
  // add more.
  EXPECT_EQ(log.Lines().size(), 3u);
  // With gravity off nothing else moves the box, so exact equality shows that no part of the bad
  // values got through.
  EXPECT_EQ(rb.gameObject().transform().position(), (Vector3{0, 5, 0}));
  EXPECT_EQ(rb.velocity(), Vector3{});
}

TEST_F(RigidbodyTest, DeactivatedBodyLeavesTheWorldAndComesBackWhereItWas) {
  MakeFloor();
  Rigidbody& rb = Product("Box", {0, 0.2f, 0});
  Frames(5);
  PhysicsWorld& world = PhysicsWorld::For(rt);
  // Counts are compared with this one, not with a fixed number, because the floor may be counted
  // as well.
  int before = world.bodyCount();
  rb.gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(world.bodyCount(), before - 1);
  // Moved while out of the world, the body must come back at the transform's present place, x = 3,
  // and not where it was when it left.
  rb.gameObject().transform().SetPosition({3, 2, 0});
  rb.gameObject().SetActive(true);
  RunFor(2);
  EXPECT_NEAR(rb.gameObject().transform().position().x, 3.f, 1e-3f);
  EXPECT_NEAR(rb.gameObject().transform().position().y, 0.2f, 0.01f);
}

}  // namespace
}  // namespace cs::test
