/*
 * Turns requests from game code into either stored state or calls on the physics world, after
 * refusing values that are not finite. While record_ is null, velocities live in the component's
 * own fields; once the body is registered, they are read and written through the world. Forces,
 * torques and target poses take another path: they gather in pending_ whether or not there is a
 * record. Enabling registers the body and disabling removes it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/log/Debug.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void Rigidbody::OnEnable() {
  PhysicsWorld::For(gameObject().runtime()).Add(*this);
}

void Rigidbody::OnDisable() {
  // Find is used instead of For so that disabling a body never creates a world just to remove
  // something from it.
  if (PhysicsWorld* w = PhysicsWorld::Find(gameObject().runtime())) w->Remove(*this);
}

Vector3 Rigidbody::velocity() const {
  if (!record_) return velocity_;
  return PhysicsWorld::For(gameObject().runtime()).VelocityOf(*this, false);
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!v.isFinite()) {
    Debug::LogErrorf("Rigidbody.SetVelocity on {}: the value is not finite; ignored",
                     gameObject().path());
    return;
  }
  if (!record_) {
    velocity_ = v;
    return;
  }
  PhysicsWorld::For(gameObject().runtime()).SetVelocityOf(*this, v, false);
}

Vector3 Rigidbody::angularVelocity() const {
  if (!record_) return angularVelocity_;
  return PhysicsWorld::For(gameObject().runtime()).VelocityOf(*this, true);
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!w.isFinite()) {
    Debug::LogErrorf("Rigidbody.SetAngularVelocity on {}: the value is not finite; ignored",
                     gameObject().path());
    return;
  }
  if (!record_) {
    angularVelocity_ = w;
    return;
  }
  PhysicsWorld::For(gameObject().runtime()).SetVelocityOf(*this, w, true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!force.isFinite()) {
    Debug::LogErrorf("Rigidbody.AddForce on {}: the force is not finite; ignored",
                     gameObject().path());
    return;
  }
  // A zero or negative mass counts as 1, which keeps the impulse division finite.
  float m = mass > 0 ? mass : 1.f;
  // The four modes reduce to two sums, using the mass at the time of the call. With mass 2, an
  // Acceleration of 3 adds a force of 6, and an Impulse of 6 adds a velocity change of 3.
  switch (mode) {
    case ForceMode::Force:
      pending_.force += force;
      break;
    case ForceMode::Acceleration:
      pending_.force += force * m;
      break;
    case ForceMode::Impulse:
      pending_.deltaV += force / m;
      break;
    case ForceMode::VelocityChange:
      pending_.deltaV += force;
      break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!torque.isFinite()) {
    Debug::LogErrorf("Rigidbody.AddTorque on {}: the torque is not finite; ignored",
                     gameObject().path());
    return;
  }
  // Torque goes through the body's inertia, so it is turned into an angular change there.
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      pending_.torque += torque;
      break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange:
      pending_.torqueImpulse += torque;
      break;
  }
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!position.isFinite()) {
    Debug::LogErrorf("Rigidbody.MovePosition on {}: the position is not finite; ignored",
                     gameObject().path());
    return;
  }
  // The flag is needed because the origin is a valid target. A later call before the step replaces
  // the earlier one, and rotation has its own flag so either can be asked for alone.
  pending_.hasPosition = true;
  pending_.position = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w)) {
    Debug::LogErrorf("Rigidbody.MoveRotation on {}: the rotation is not finite; ignored",
                     gameObject().path());
    return;
  }
  pending_.hasRotation = true;
  // Normalizing removes any scale, so the stored quaternion is a pure rotation.
  pending_.rotation = rotation.normalized();
}

bool Rigidbody::IsSleeping() const {
  if (!record_) return false;
  return PhysicsWorld::For(gameObject().runtime()).IsSleeping(*this);
}

void Rigidbody::WakeUp() {
  if (record_) PhysicsWorld::For(gameObject().runtime()).WakeUp(*this);
}

}  // namespace cs
