// The player's capsule: sliding along walls, standing on floors, climbing low steps only, moves
// the caller got wrong, and what it carries.
#include <gmock/gmock.h>

#include <limits>

#include "PhysicsKit.h"
#include "platform/log/Debug.h"
#include "platform/physics/CharacterController.h"

namespace cs::test {
namespace {

// Each test starts with the player just above the floor: the capsule is 2 high, so with its centre
// at 1.05 its bottom is at 0.05, a gap that one Walk step's drop of 0.05 closes.
class CharacterControllerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    MakeFloor();
    player = &GameObject::Create("Player");
    player->transform().SetPosition({0, 1.05f, 0});
    cc = &player->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 2.f;
  }
  Vector3 Where() const { return player->transform().position(); }
  // Walks in steps of `step` per move, with a little gravity, n times.
  void Walk(Vector3 step, int n) {
    for (int i = 0; i < n; ++i) cc->Move(step + Vector3{0, -0.05f, 0});
  }
  GameObject* player = nullptr;
  CharacterController* cc = nullptr;
  std::vector<std::string> journal;
};

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping) {
  MakeBox("Wall", {3, 1.5f, 0}, {1, 3, 20});  // its face is at x = 2.5
  Walk({0.1f, 0, 0.1f}, 50);
  EXPECT_NEAR(Where().x, 2.5f - 0.4f, 0.03f);
  EXPECT_LT(Where().x, 2.1f);
  EXPECT_NEAR(Where().z, 5.f, 0.05f);
  EXPECT_TRUE(cc->collisionFlags() & kCollidedSides);
}

TEST_F(CharacterControllerTest, StandsOnTheFloorAndIsGroundedOnlyThere) {
  Walk({0, 0, 0}, 5);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Where().y - 1.f, 0.f, 0.03f);  // capsule bottom on the floor, with its skin
  cc->Move({0, 1, 0});
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_NEAR(Where().y, 2.f, 0.05f);
}

// The step spans x from 1.5 to 3.5, and fifty moves of 0.05 lead to x = 2.5, on top of it. If
// blocked, the centre stays near 1.5 - 0.4 = 1.1, under the limit of 1.15.
TEST_F(CharacterControllerTest, ClimbsAStepLowerThanStepOffsetButNotAHigherOne) {
  struct Case {
    float height;
    bool climbs;
  } cases[] = {{0.2f, true}, {0.6f, false}};
  for (const Case& c : cases) {
    GameObject& step = MakeBox("Step", {2.5f, c.height / 2, 0}, {2, c.height, 4});
    player->transform().SetPosition({0, 1.05f, 0});
    // The step and the player were just placed by hand; this brings physics up to date before the
    // first move.
    Physics::SyncTransforms();
    Walk({0.05f, 0, 0}, 50);
    if (c.climbs) {
      EXPECT_GT(Where().x, 2.4f) << c.height;
      EXPECT_NEAR(Where().y, 1.f + c.height, 0.05f) << c.height;
    } else {
      EXPECT_LT(Where().x, 1.5f - 0.35f) << c.height;
    }
    // Otherwise the low step would still stand in the next case's way.
    rt.DestroyImmediate(step);
  }
}

TEST_F(CharacterControllerTest, DoesNotBumpIntoWhatItCarries) {
  for (bool withBody : {false, true}) {
    GameObject& held = MakeBox("Held", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    if (withBody) held.AddComponent<Rigidbody>().isKinematic = true;
    held.transform().SetParent(&player->transform(), false);
    held.transform().SetLocalPosition({0.6f, 0.2f, 0});
    Frames(1);
    float start = Where().x;
    Walk({0.05f, 0, 0}, 20);
    EXPECT_NEAR(Where().x - start, 1.f, 0.02f) << withBody;
    rt.DestroyImmediate(held);
  }
}

TEST_F(CharacterControllerTest, TriggerItCarriesSensesStaticScenery) {
  player->AddComponent<Hearing>(&journal);
  GameObject& reach = GameObject::Create("Reach", &player->transform());
  reach.AddComponent<SphereCollider>(1.5f).isTrigger = true;
  MakeBox("Shelf", {4, 1, 0}, {1, 2, 1});
  Frames(2);
  EXPECT_EQ(CountOf(journal, "Player.enter:Floor"), 1u);
  EXPECT_EQ(CountOf(journal, "Player.enter:Shelf"), 0u);
  // Ends near x = 2, which is 1.5 from the shelf's face at 4 - 0.5 = 3.5. A frame after each move
  // lets the trigger be noticed on the way, and the shelf must be entered just once.
  for (int i = 0; i < 20; ++i) {
    cc->Move({0.1f, -0.01f, 0});
    Frames(1);
  }
  EXPECT_EQ(CountOf(journal, "Player.enter:Shelf"), 1u);
}

// The NaN move comes while the controller is still enabled, so each refusal has its own cause and
// the two lines expected are one for each.
TEST_F(CharacterControllerTest, BadMovesDoNotMoveAndLogALine) {
  Vector3 before = Where();
  LogCapture log;
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(cc->Move({kNaN, 0, 0}), kCollidedNone);
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({1, 0, 0}), kCollidedNone);
  EXPECT_EQ(Where(), before);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(CharacterControllerTest, PushesOutOfARackPlacedOnIt) {
  Walk({0, 0, 0}, 3);
  MakeBox("Rack", {0.6f, 1, 0}, {0.6f, 2, 2});  // its face at x = 0.3 cuts 0.1 m into the capsule
  Physics::SyncTransforms();
  // The move is straight down, so any change in x comes from the push out of the rack. The centre
  // must end near 0.3 - 0.4 = -0.1, and not be thrown past -0.2.
  cc->Move({0, -0.01f, 0});
  EXPECT_LT(Where().x, 0.3f - 0.4f + 0.001f);
  EXPECT_GT(Where().x, -0.2f);
}

}  // namespace
}  // namespace cs::test
