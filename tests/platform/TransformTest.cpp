// World poses through parents, Euler angles and the directions game code walks and aims along.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"

namespace cs::test {
namespace {

// Poses are compared component by component within a small tolerance, since rotations leave
// rounding errors. The tests set positions, angles, scales and parents on transforms, then read
// world values back, so each expectation exercises the whole chain of parents.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public RuntimeFixture {};

TEST_F(Transforms, EulerAnglesRoundTripAndTurnTheWayTheStoreDataExpects) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},  // a positive yaw turns right
      {{0, 270, 0}, {-1, 0, 0}},
      {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // a positive pitch looks down
      {{10, 200, 35}, {}},
  };
  for (auto& c : cases) {
    Quaternion q = Quaternion::Euler(c.euler);
    // Different angles can describe the same rotation, so the test compares where both rotations
    // take a vector, not the angles.
    ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3{0.3f, 0.5f, 0.7f},
               q * Vector3{0.3f, 0.5f, 0.7f});
    // A zero forward marks a case that checks the round trip only.
    if (c.forward.sqrMagnitude() > 0) ExpectNear(q * Vector3::forward(), c.forward);
  }
  ExpectNear(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST_F(Transforms, ChildrenFollowTheirParentAndReparentingKeepsTheWorldPose) {
  auto& rack = GameObject::Create("rack").transform();
  rack.SetPosition({10, 0, 5});
  rack.SetEulerAngles({0, 90, 0});
  rack.SetLocalScale({2, 2, 2});
  auto& shelf = GameObject::Create("shelf", &rack).transform();
  shelf.SetLocalPosition({0, 1, 1});
  // The local offset (0, 1, 1) doubles to (0, 2, 2), the yaw of 90 turns it to (2, 2, 0), and
  // adding (10, 0, 5) gives (12, 2, 5).
  ExpectNear(shelf.position(), {12, 2, 5});
  ExpectNear(shelf.forward(), {1, 0, 0});
  ExpectNear(shelf.InverseTransformPoint(shelf.position()), {0, 0, 0});

  auto& box = GameObject::Create("box").transform();
  box.SetPosition({3, 4, 5});
  box.SetParent(&shelf);
  ExpectNear(box.position(), {3, 4, 5});
  // Under a parent scaled by 2, the box needs a local scale of 0.5 to keep its world size.
  ExpectNear(box.lossyScale(), {1, 1, 1});
  box.SetParent(nullptr, false);
  EXPECT_EQ(shelf.childCount(), 0);
  // The shelf already hangs below the rack, so this would close a loop and is refused.
  EXPECT_THROW(rack.SetParent(&shelf), std::invalid_argument);
}

TEST_F(Transforms, LookAtFacesTheTarget) {
  auto& eye = GameObject::Create("eye").transform();
  eye.SetPosition({0, 1.6f, 0});
  eye.LookAt({3, 1.6f, 3});
  ExpectNear(eye.forward(), Vector3{1, 0, 1}.normalized());
  eye.LookAt(eye.position());  // no direction: unchanged
  ExpectNear(eye.forward(), Vector3{1, 0, 1}.normalized());
}

}  // namespace
}  // namespace cs::test
