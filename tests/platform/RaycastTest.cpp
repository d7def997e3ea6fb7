// Ray casts: the nearest hit, layer masks, distance limits, triggers, moved and disabled
// colliders, bodies made of several colliders, and rays the caller got wrong.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "PhysicsKit.h"
#include "platform/log/Debug.h"

namespace cs::test {
namespace {

// Scenes of one or a few colliders are built with MakeBox or by hand, a ray is cast from a known
// point, and the hit's name and distance are compared with values worked out from the layout. A
// box centred at x with width w has its near face at x - w/2, which is where the expected
// distances come from. New colliders can be hit without a step in between, while a later move or
// resize is given a step or a SyncTransforms first. BadRayTest reuses the same fixture with a
// table of unusable rays.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Name() gives an empty string for a hit without a collider, so a miss can be checked by the same
// string comparison as a hit.
class RaycastTest : public RuntimeFixture {
 protected:
  // A ray along +x from the origin at a height of 1 m.
  static Ray AlongX() { return Ray{{0, 1, 0}, {1, 0, 0}}; }
  // Boxes 1 m wide whose near faces stand at x = 4.5 and x = 9.5.
  void TwoBoxes(bool nearFirst) {
    // Both orders give the same layout. Only the order of creation differs, so a cast that
    // returned the first collider it met would fail in one of the two.
    if (nearFirst) {
      MakeBox("Near", {5, 1, 0}, {1, 1, 1});
      MakeBox("Far", {10, 1, 0}, {1, 1, 1});
    } else {
      MakeBox("Far", {10, 1, 0}, {1, 1, 1});
      MakeBox("Near", {5, 1, 0}, {1, 1, 1});
    }
  }
  static std::string Name(const RaycastHit& h) {
    return h.collider ? h.collider->gameObject().name() : "";
  }
};

TEST_F(RaycastTest, NearestOfTwoHitsWinsWhicheverWasMadeFirst) {
  for (bool nearFirst : {true, false}) {
    // Each pass has a runtime of its own, so the boxes of the first pass are not in the way of the
    // second.
    Runtime local;
    TwoBoxes(nearFirst);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit)) << nearFirst;
    EXPECT_EQ(Name(hit), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
  }
}

TEST_F(RaycastTest, LayerMaskSkipsOtherLayers) {
  TwoBoxes(true);
  // Only the near box changes layer. The far one stays on layer 0, which is why the mask 1 << 0
  // looks past Near and finds it.
  GameObject::Find("Near")->SetLayer(8);
  struct Case {
    int mask;
    const char* expected;
  } cases[] = {{Physics::kAllLayers, "Near"},
               {1 << 8, "Near"},
               {1 << 0, "Far"},
               {1 << 3, ""},
               {~(1 << 8), "Far"}};
  for (const Case& c : cases) {
    RaycastHit hit;
    bool any = Physics::Raycast(AlongX(), 100, hit, c.mask);
    // An empty expected name stands for a miss: with mask 1 << 3 neither box qualifies, so Raycast
    // must return false and leave no collider in the hit.
    EXPECT_EQ(any, *c.expected != '\0') << c.mask;
    EXPECT_EQ(Name(hit), c.expected) << c.mask;
  }
}

TEST_F(RaycastTest, MaxDistanceAndDirectionLengthAreInMetres) {
  TwoBoxes(true);
  RaycastHit hit;
  // The near face stands at 4.5 m, so 4.4 stops just short of it and 4.6 just reaches it.
  EXPECT_FALSE(Physics::Raycast(AlongX(), 4.4f, hit));
  EXPECT_TRUE(Physics::Raycast(AlongX(), 4.6f, hit));
  // A long direction vector still measures distance in metres.
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 1, 0}, {20, 0, 0}}, 100, hit));
  // If distance were counted in lengths of the direction vector, a direction of length 20 would
  // give 4.5 / 20 = 0.225 here.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // An infinite maximum distance is a valid request for no limit, unlike a NaN one, which
  // BadRayTest expects to be refused.
  EXPECT_TRUE(Physics::Raycast(AlongX(), kInf, hit));
  EXPECT_EQ(Name(hit), "Near");
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAskedFor) {
  // The last argument makes the box a trigger. Its near face at x = 2.5 comes before the wall's at
  // 7.5, so the wall can only be the answer if the trigger was skipped.
  MakeBox("Zone", {3, 1, 0}, {1, 1, 1}, true);
  MakeBox("Wall", {8, 1, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  EXPECT_EQ(Name(hit), "Wall");
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit, Physics::kAllLayers, true));
  EXPECT_EQ(Name(hit), "Zone");
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesIt) {
  // This box reaches from x = -1 to 1 around the ray's origin. Neither its inner nor its outer
  // faces may count, so the cast goes on to the wall.
  MakeBox("Around", {0, 1, 0}, {2, 2, 2});
  MakeBox("Wall", {8, 1, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  EXPECT_EQ(Name(hit), "Wall");
}

TEST_F(RaycastTest, MovedRackIsHitWhereItWasMovedAfterTheNextStepOrSync) {
  GameObject& rack = MakeBox("Rack", {5, 1, 0}, {1, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  // At z = 3 the rack covers z from 2.5 to 3.5, so the old ray along z = 0 must miss and one along
  // z = 3 must hit.
  rack.transform().SetPosition({5, 1, 3});
  Frames(2);
  EXPECT_FALSE(Physics::Raycast(AlongX(), 100, hit));
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 1, 3}, {1, 0, 0}}, 100, hit));
  // Between steps a moved collider is found after SyncTransforms.
  rack.transform().SetPosition({7, 1, 0});
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  // No frame runs after this second move, so 7 - 0.5 = 6.5 can only come from the sync.
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
}

TEST_F(RaycastTest, ResizedColliderIsHitAtItsNewSizeAfterTheNextStep) {
  for (bool withBody : {false, true}) {
    Runtime local;
    GameObject& box = MakeBox("Box", {5, 1, 0}, {1, 1, 1});
    // Kinematic, so that gravity does not pull the box out of the ray's path during the steps.
    if (withBody) box.AddComponent<Rigidbody>().isKinematic = true;
    // A step with the old size comes first, so the test covers a change to a collider already in
    // the world, not one that is merely created late.
    local.Step(0.02f);
    box.GetComponent<BoxCollider>()->size = {3, 1, 1};
    box.GetComponent<BoxCollider>()->center = {0.5f, 0, 0};
    local.Step(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit)) << withBody;
    // The centre moves to 5 + 0.5 = 5.5 and the half width becomes 1.5, which puts the near face
    // at x = 4. With the size changed alone it would be 3.5.
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f) << withBody;
  }
}

TEST_F(RaycastTest, RotatedAndScaledParentsShapeTheCollider) {
  GameObject& parent = GameObject::Create("Stand");
  parent.transform().SetPosition({5, 1, 0});
  parent.transform().SetLocalScale({2, 1, 1});
  parent.transform().SetEulerAngles({0, 90, 0});
  GameObject& shelf = GameObject::Create("Shelf", &parent.transform());
  // 1 x 1 x 3 locally; the parent's yaw turns its long side along x and doubles nothing there.
  shelf.AddComponent<BoxCollider>(Vector3{1, 1, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  EXPECT_EQ(Name(hit), "Shelf");
  // The long side of 3 m lies along x around x = 5, so the near face is at 5 - 1.5 = 3.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // Across it the parent's x scale of 2 makes it 2 m wide.
  ASSERT_TRUE(Physics::Raycast(Ray{{5, 1, -5}, {0, 0, 1}}, 100, hit));
  // Two metres wide around z = 0, the shelf starts at z = -1, which is 4 m from the ray's origin
  // at z = -5.
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
}

TEST_F(RaycastTest, ChildColliderOfARigidBodyIsTheOneHit) {
  GameObject& crate = GameObject::Create("Crate");
  crate.transform().SetPosition({5, 1, 0});
  auto& rb = crate.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  GameObject& lid = GameObject::Create("Lid", &crate.transform());
  // The lid's centre is at x = 5 - 1 = 4, so with a width of 0.2 its near face is at 3.9, ahead of
  // the base's at 4.5.
  lid.transform().SetLocalPosition({-1, 0, 0});
  lid.AddComponent<BoxCollider>(Vector3{0.2f, 1, 1});
  GameObject& base = GameObject::Create("Base", &crate.transform());
  base.AddComponent<BoxCollider>(Vector3{1, 1, 1});
  base.SetLayer(8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  EXPECT_EQ(Name(hit), "Lid");
  // The collider names the child that was struck, while rigidbody() gives the body on the parent
  // that the child belongs to.
  EXPECT_EQ(hit.rigidbody(), &rb);
  EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
  // The base is another layer: a mask for it looks past the lid.
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit, 1 << 8));
  EXPECT_EQ(Name(hit), "Base");
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreNotHit) {
  GameObject& near = MakeBox("Near", {5, 1, 0}, {1, 1, 1});
  MakeBox("Far", {10, 1, 0}, {1, 1, 1});
  RaycastHit hit;
  // Switching a collider or its object off and on counts from the very next cast: no step or sync
  // runs between the changes and the rays here.
  near.GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  EXPECT_EQ(Name(hit), "Far");
  near.GetComponent<BoxCollider>()->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  EXPECT_EQ(Name(hit), "Near");
  near.SetActive(false);
  ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit));
  EXPECT_EQ(Name(hit), "Far");
}

TEST_F(RaycastTest, MeshColliderIsHitOnItsTrianglesAndDropsBadOnes) {
  GameObject& ramp = GameObject::Create("Ramp");
  LogCapture log;
  // Two good triangles making a 4 x 4 m square at y = 0, and one pointing past the vertices.
  auto& mesh = ramp.AddComponent<MeshCollider>(
      std::vector<Vector3>{{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}},
      std::vector<int>{0, 1, 2, 0, 2, 3, 0, 1, 7});
  // Index 7 is past the last vertex, 3, so that triangle is dropped whole and the two good ones
  // leave six indices. The mesh stays usable, and one log line reports the loss.
  EXPECT_EQ(mesh.mesh()->triangles.size(), 6u);
  EXPECT_EQ(log.Lines().size(), 1u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{1, 5, 1}, {0, -1, 0}}, 100, hit));
  EXPECT_NEAR(hit.distance, 5.f, 1e-4f);
  // The absolute value lets the normal point up or down, so the test does not depend on the
  // winding of the triangles.
  EXPECT_NEAR(std::fabs(hit.normal.y), 1.f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Ray{{3, 5, 1}, {0, -1, 0}}, 100, hit));
}

// A box that once had a finite position keeps it when its transform turns NaN, so the ray still
// hits it. One that never had a finite position is not in the world to be hit.
TEST_F(RaycastTest, ColliderWithANonFinitePositionStaysOutOrWhereItWasAndSaysSoOnce) {
  for (bool placedFirst : {true, false}) {
    Runtime local;
    GameObject& box =
        MakeBox("Box", placedFirst ? Vector3{5, 1, 0} : Vector3{kNaN, 1, 0}, {1, 1, 1});
    box.AddComponent<Rigidbody>().isKinematic = true;
    LogCapture log;
    if (placedFirst) {
      for (int i = 0; i < 3; ++i) local.Step(0.02f);
      box.transform().SetPosition({kNaN, 1, 0});
    }
    // Ten steps with the bad position would bring out a message repeated on each step.
    for (int i = 0; i < 10; ++i) local.Step(0.02f);
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(AlongX(), 100, hit), placedFirst) << placedFirst;
    EXPECT_EQ(log.Lines().size(), 2u) << placedFirst;  // the collider and its body, once each
    // A finite position must bring the box back in both cases, whether it had been held at its old
    // place or kept out.
    box.transform().SetPosition({7, 1, 0});
    for (int i = 0; i < 2; ++i) local.Step(0.02f);
    ASSERT_TRUE(Physics::Raycast(AlongX(), 100, hit)) << placedFirst;
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f) << placedFirst;
  }
}

// One unusable cast. The name becomes part of the test's name and the distance is included because
// it can be the bad value too.
struct BadRay {
  const char* name;
  Ray ray;
  float maxDistance;
};

class BadRayTest : public RaycastTest, public ::testing::WithParamInterface<BadRay> {};

TEST_P(BadRayTest, HitsNothingClearsTheHitAndLogsALine) {
  MakeBox("Wall", {5, 1, 0}, {1, 1, 1});
  RaycastHit hit;
  // The hit starts out filled with a plausible earlier result, so the checks below prove that a
  // refused cast clears it instead of leaving it untouched.
  hit.collider = GameObject::Find("Wall")->GetComponent<BoxCollider>();
  hit.distance = 3;
  LogCapture log;
  EXPECT_FALSE(Physics::Raycast(GetParam().ray, GetParam().maxDistance, hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_EQ(hit.distance, 0.f);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("Physics.Raycast"));
}

// Each row spoils one value and keeps the others good enough to hit the wall, so a failure points
// to one check. The names hold only letters because GoogleTest does not accept spaces or
// punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadRayTest,
    ::testing::Values(BadRay{"ZeroDirection", Ray{{0, 1, 0}, {0, 0, 0}}, 100},
                      BadRay{"NaNOrigin", Ray{{kNaN, 1, 0}, {1, 0, 0}}, 100},
                      BadRay{"InfiniteOrigin", Ray{{-kInf, 1, 0}, {1, 0, 0}}, 100},
                      BadRay{"NaNDirection", Ray{{0, 1, 0}, {1, kNaN, 0}}, 100},
                      BadRay{"NaNDistance", Ray{{0, 1, 0}, {1, 0, 0}}, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

// A negative distance is an ordinary miss, not a malformed ray, so unlike the BadRay cases it must
// leave the log empty.
TEST_F(RaycastTest, NegativeDistanceHitsNothingQuietly) {
  MakeBox("Wall", {5, 1, 0}, {1, 1, 1});
  LogCapture log;
  EXPECT_FALSE(Physics::Raycast(AlongX(), -1.f));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace cs::test
