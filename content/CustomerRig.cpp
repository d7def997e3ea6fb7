#include "content/CustomerRig.h"

#include <algorithm>
#include <cmath>

#include "content/StoreLayout.h"
#include "customers/NpcCustomer.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/Runtime.h"

namespace cs::content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWalkSpeed = 4;  // "Speed" while walking
constexpr float kStridesPerSecond = 1.1f;
constexpr float kLegSwing = 28, kArmSwing = 22;
constexpr float kReach = -75;  // the right arm towards the shelf or the desk
constexpr float kHandsUp = -60;

// 0 at both ends of a one-off state, 1 in its middle.
float Arc(float t) {
  return t >= 1 ? 0 : std::sin(kPi * std::clamp(t, 0.f, 1.f));
}

void Turn(const Ref<Transform>& part, float pitch, float yaw = 0) {
  if (part) part->SetLocalEulerAngles({pitch, yaw, 0});
}

// Whether anything under the part is something physics sees.
bool HoldsCollider(const Transform& t) {
  if (t.gameObject().GetComponent<Collider>()) return true;
  for (int i = 0; i < t.childCount(); ++i)
    if (HoldsCollider(t.GetChild(i))) return true;
  return false;
}

}  // namespace

void AddCustomerStates(Animator& anim) {
  anim.AddState(0, {"Idle", 1, true});
  for (const char* oneOff : {"PickUp", "Pick Up Medium", "Expensive"}) {
    anim.AddState(0, {oneOff, 0.9f, false});
    anim.AddTransition(
        {0, oneOff, "Idle", [](const Animator& a) { return a.normalizedTime() >= 1; }, ""});
  }
  anim.AddTransition({0, "", "Expensive",
                      [](const Animator& a) { return a.IsTriggerSet("Expensive"); }, "Expensive"});
}

float SwingAtPace(float speed, float pace) {
  // Below a tenth of the pace the person is shuffling on the spot: no stride.
  if (!(pace > 0) || speed < 0.1f * pace) return 0;
  return std::clamp(speed / pace, 0.f, 1.f);
}

CustomerRig::Pose CustomerRig::PoseAt(const Animator& anim, float stride, float walk, float clock) {
  Pose p;
  float s = std::sin(stride) * std::clamp(walk, 0.f, 1.f);
  p.leftLeg = kLegSwing * s;
  p.rightLeg = -kLegSwing * s;
  p.leftArm = -kArmSwing * s;
  p.rightArm = kArmSwing * s;
  const std::string& state = anim.currentState();
  float t = anim.normalizedTime();
  if (state == "PickUp" || state == "Pick Up Medium") p.rightArm = kReach * Arc(t);
  if (state == "Expensive") p.leftArm = p.rightArm = kHandsUp * Arc(t);
  if (anim.GetBool("HandMoney")) p.rightArm = kReach;
  if (anim.GetBool("angry") || anim.GetBool("Grin")) p.headYaw = 25 * std::sin(clock * 14);
  if (anim.GetBool("approval")) p.headPitch = 15 * std::sin(clock * 10);
  return p;
}

void CustomerRig::LateUpdate() {
  if (!anim) return;
  float dt = Time::deltaTime();
  clock_ += dt;
  // The swing eases in and out over a quarter second as the customer starts and stops.
  float target = pace ? SwingAtPace(pace->velocity().magnitude(), pace->speed)
                      : std::clamp(anim->GetFloat("Speed") / kWalkSpeed, 0.f, 1.f);
  swing_ += std::clamp(target - swing_, -4 * dt, 4 * dt);
  if (swing_ > 0) stride_ = std::fmod(stride_ + dt * 2 * kPi * kStridesPerSecond, 2 * kPi);
  const Ref<Transform>* parts[5] = {&leftHip, &rightHip, &leftShoulder, &rightShoulder, &neck};
  bool drawn = Presentation::drawn();
  if (!drawn && !carriesKnown_) {
    carriesKnown_ = true;
    for (int i = 0; i < 5; ++i) carries_[i] = *parts[i] && HoldsCollider(**parts[i]);
  }
  if (!drawn && !std::any_of(std::begin(carries_), std::end(carries_), [](bool c) { return c; }))
    return;
  Pose p = PoseAt(*anim, stride_, swing_, clock_);
  if (drawn) {
    Present(dt);
    p.headYaw = std::clamp(p.headYaw + look_, -kMaxHeadTurn, kMaxHeadTurn);
  }
  const float pitch[5] = {p.leftLeg, p.rightLeg, p.leftArm, p.rightArm, p.headPitch};
  for (int i = 0; i < 5; ++i)
    if (drawn || carries_[i]) Turn(*parts[i], pitch[i], i == 4 ? p.headYaw : 0);
}

float CustomerRig::HeadTurnToward(Vector3 local, float reach) {
  float flat = std::sqrt(local.x * local.x + local.z * local.z);
  if (!(flat > 0.05f) || flat > reach) return 0;
  float yaw = std::atan2(local.x, local.z) * 180 / kPi;
  // Something behind the shoulder is not looked round at.
  if (std::fabs(yaw) > 100) return 0;
  return std::clamp(yaw, -kMaxHeadTurn, kMaxHeadTurn);
}

namespace {

// The camera the heads turn to, found once a frame for the whole crowd: finding it walks every
// object of the scene. The handle lets go of a camera destroyed since.
Camera* FrameCamera() {
  static Ref<Camera> camera;
  static int64_t frame = -1;
  static const Runtime* runtime = nullptr;
  if (frame != Time::frameCount() || runtime != &Runtime::Current()) {
    frame = Time::frameCount();
    runtime = &Runtime::Current();
    Camera* found = Camera::main();
    camera = found ? Ref<Camera>(*found) : Ref<Camera>();
  }
  return camera.get();
}

}  // namespace

void CustomerRig::Present(float dt) {
  Transform& self = transform();
  // The head turns toward the camera when it comes near.
  float want = 0;
  if (Camera* cam = FrameCamera())
    want = HeadTurnToward(self.InverseTransformPoint(cam->transform().position()) -
                              (neck ? neck->localPosition() : Vector3{}),
                          4.f);
  look_ += std::clamp(want - look_, -150 * dt, 150 * dt);
  // A customer standing in the queue behind its front faces the front of the line.
  Vector3 at = self.position();
  bool standing = dt > 0 && (at - last_).magnitude() < 0.2f * dt;
  last_ = at;
  float face = 0;
  auto* npc = gameObject().GetComponent<NpcCustomer>();
  if (figure && npc && standing && npc->customerState == CustomerState::CheckOut) {
    const StoreLayout& s = GameStoreLayout();
    Vector3 fromFront = at - s.queueFront;
    fromFront.y = 0;
    if (fromFront.magnitude() > 0.4f && s.queueStep.magnitude() > 0) {
      float towardFront = std::atan2(-s.queueStep.x, -s.queueStep.z) * 180 / kPi;
      face = std::remainder(towardFront - self.eulerAngles().y, 360.f);
    }
  }
  facing_ += std::clamp(face - facing_, -180 * dt, 180 * dt);
  if (figure) figure->SetLocalEulerAngles({0, facing_, 0});
}

}  // namespace cs::content
