// How a customer's body moves for what the animator says: the walk swings legs and arms in
// opposition and stops with the walk, the right arm reaches for a product and comes back, holds
// out the payment, both hands go up at a dear price and the head shakes or nods.
#include <gmock/gmock.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "content/CustomerRig.h"

namespace cs::test {
namespace {

using content::CustomerRig;

class CustomerRigTest : public RuntimeFixture {
 protected:
  CustomerRigTest() {
    anim = &GameObject::Create("customer").AddComponent<Animator>();
    content::AddCustomerStates(*anim);
  }
  Animator* anim = nullptr;
};

TEST_F(CustomerRigTest, WalkingSwingsLegsAndArmsInOppositionAndStandingDoesNot) {
  constexpr float kQuarter = 1.5707963f;
  CustomerRig::Pose walking = CustomerRig::PoseAt(*anim, kQuarter, 1, 0);
  EXPECT_GT(std::fabs(walking.leftLeg), 20.f);
  EXPECT_FLOAT_EQ(walking.leftLeg, -walking.rightLeg);
  EXPECT_LT(walking.leftLeg * walking.leftArm, 0.f) << "a leg and the arm on its side swing apart";
  CustomerRig::Pose half = CustomerRig::PoseAt(*anim, kQuarter, 0.5f, 0);
  EXPECT_FLOAT_EQ(half.leftLeg, walking.leftLeg / 2);
  CustomerRig::Pose standing = CustomerRig::PoseAt(*anim, kQuarter, 0, 0);
  for (float angle : {standing.leftLeg, standing.rightLeg, standing.leftArm, standing.rightArm})
    EXPECT_EQ(angle, 0.f);
}

TEST_F(CustomerRigTest, TheRightArmReachesForAProductComesBackAndHoldsOutThePayment) {
  for (const char* pickUp : {"PickUp", "Pick Up Medium"}) {
    SCOPED_TRACE(pickUp);
    anim->Play(pickUp, 0, 0.5f);
    EXPECT_LT(CustomerRig::PoseAt(*anim, 0, 0, 0).rightArm, -60.f) << "forward, to the shelf";
    RunFor(1.0);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(CustomerRig::PoseAt(*anim, 0, 0, 0).rightArm, 0.f);
  }
  anim->SetBool("HandMoney", true);
  EXPECT_LT(CustomerRig::PoseAt(*anim, 1, 1, 0).rightArm, -60.f) << "held out, walking or not";
  anim->SetBool("HandMoney", false);
  EXPECT_GT(CustomerRig::PoseAt(*anim, 1, 1, 0).rightArm, 0.f);
}

TEST_F(CustomerRigTest, ADearPriceRaisesBothHandsOnceAndTheHeadShakesOrNods) {
  anim->SetTrigger("Expensive");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Expensive");
  EXPECT_FALSE(anim->IsTriggerSet("Expensive"));
  anim->Play("Expensive", 0, 0.5f);
  CustomerRig::Pose up = CustomerRig::PoseAt(*anim, 0, 0, 0);
  EXPECT_LT(up.leftArm, -40.f);
  EXPECT_EQ(up.leftArm, up.rightArm);
  RunFor(1.0);
  EXPECT_EQ(anim->currentState(), "Idle");

  const float clock = 0.1f;
  EXPECT_EQ(CustomerRig::PoseAt(*anim, 0, 0, clock).headYaw, 0.f);
  for (const char* cross : {"angry", "Grin"}) {
    anim->SetBool(cross, true);
    EXPECT_GT(std::fabs(CustomerRig::PoseAt(*anim, 0, 0, clock).headYaw), 10.f) << cross;
    anim->SetBool(cross, false);
  }
  anim->SetBool("approval", true);
  CustomerRig::Pose nod = CustomerRig::PoseAt(*anim, 0, 0, clock);
  EXPECT_GT(std::fabs(nod.headPitch), 10.f);
  EXPECT_EQ(nod.headYaw, 0.f);
}

// A pedestrian's stride follows their agent's speed against their own walking pace.
TEST(CustomerRigPace, TheSwingFollowsTheSpeedAgainstThePaceAndStopsAtAStandstill) {
  struct Case {
    float speed, pace, swing;
  } cases[] = {
      {0, 1.4f, 0},        // standing
      {0.1f, 1.4f, 0},     // shuffling in a crowd, no stride
      {0.7f, 1.4f, 0.5f},  // slowing down
      {1.4f, 1.4f, 1},     // walking
      {3, 1.4f, 1},        // pushed along faster: never past a full swing
      {1, 0, 0},           // no pace: nothing to measure the walk against
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(content::SwingAtPace(c.speed, c.pace), c.swing)
        << c.speed << " m/s at a pace of " << c.pace;
}

}  // namespace
}  // namespace cs::test
