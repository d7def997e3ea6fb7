#pragma once
// A customer's low-poly body and how it moves: legs and arms swing with the animator's "Speed",
// the right arm reaches for a product while a pick-up plays and holds out the payment while
// "HandMoney" is set, the head shakes while "angry" or "Grin" is set and nods on "approval",
// and both hands go up for "Expensive". Where someone is seen, the head turns toward the camera
// when it is near and in front (never past 60 degrees), and a customer waiting in the desk's
// queue behind its front turns its figure to face the front of the line: both only turn what is
// drawn, never the person's object, so nothing the game reads back moves.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace cs::content {

class CustomerRig : public Component {
 public:
  // The pose of one moment, in degrees, from the animator's state and bools, a walking phase
  // (radians) and how far the walk swings (0 standing, 1 walking).
  struct Pose {
    float leftLeg = 0, rightLeg = 0, leftArm = 0, rightArm = 0;
    float headYaw = 0, headPitch = 0;
  };
  // Negative swings a limb forward.
  static Pose PoseAt(const Animator& anim, float stride, float walk, float clock);

  Ref<Animator> anim;
  // When set, the walk swings with how fast this agent goes against its own speed, for someone
  // whose animator nobody tells the "Speed" (a pedestrian).
  Ref<NavMeshAgent> pace;
  Ref<Transform> leftHip, rightHip, leftShoulder, rightShoulder, neck;
  // The drawn body under the person's object, turned on its own to face the queue's front.
  Ref<Transform> figure;

  static constexpr float kMaxHeadTurn = 60;
  // The head's turn, in degrees, toward a point seen at `local` in the person's own frame (+z
  // ahead): toward it when it is within `reach` metres and not behind, else straight ahead.
  static float HeadTurnToward(Vector3 local, float reach);

  void LateUpdate() override;

 private:
  float stride_ = 0;  // walking phase, radians
  float clock_ = 0;   // seconds, for the head's gestures
  float swing_ = 0;   // how far the walk swings
  float look_ = 0;    // the head's turn toward what it looks at, degrees
  float facing_ = 0;  // the figure's turn toward the queue's front, degrees
  Vector3 last_;      // where the person stood a frame ago, to tell standing from walking
  // Headless, only the limbs that carry a collider (the payment in the right hand) are posed;
  // found on the first step.
  bool carriesKnown_ = false;
  bool carries_[5] = {};

  void Present(float dt);
};

// How far the walk swings (0 standing, 1 walking) for someone going `speed` m/s whose walking
// pace is `pace` m/s.
float SwingAtPace(float speed, float pace);

// The animator's states and transitions for a customer.
void AddCustomerStates(Animator& anim);

}  // namespace cs::content
