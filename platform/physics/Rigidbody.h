#pragma once
// A body that moves its object by physics: gravity, forces, contacts. The colliders on its object
// and on children (down to any child with its own Rigidbody) make up its shape. Kinematic bodies
// follow their transform (or MovePosition / MoveRotation) and push dynamic ones out of the way.
// A Rigidbody may be added and removed at run time; removing it (or disabling it) leaves the
// object where it is, its colliders static again.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"

namespace cs {

class Rigidbody final : public Component {
 public:
  float mass = 1.f;           // kilograms, above zero
  float drag = 0.f;           // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 w);

  // Accumulates until the next fixed step (see ForceMode). A non-finite value is dropped with a
  // log line.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // Where the body should be after the next fixed step. A kinematic body travels there during the
  // step (and pushes what is in the way); a dynamic one is placed there.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  // What game code asked for since the last step (the world reads and clears it).
  struct Pending {
    Vector3 force, torque;  // applied over the next step
    Vector3 deltaV;         // velocity change at the next step
    Vector3 torqueImpulse;
    bool hasPosition = false, hasRotation = false;
    Vector3 position;
    Quaternion rotation;
  };

 private:
  friend struct PhysicsAccess;
  Pending pending_;
  Vector3 velocity_, angularVelocity_;  // while out of the world
  void* record_ = nullptr;
};

}  // namespace cs
