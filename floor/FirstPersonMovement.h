#pragma once
// Walking: the joystick (or WASD, or the left stick) moves the player's body at a constant speed
// in the direction the camera faces, flattened to the floor.
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

class Rigidbody;
class Camera;

class FirstPersonMovement : public Component {
 public:
  float speed = 5;
  Ref<Rigidbody> rigidbody;
  Vector3 moveDirection;

  void Awake() override;
  void FixedUpdate() override { HandleMovement(); }
  void HandleMovement();

 private:
  Transform* ViewTransform() const;
};

// A stand-alone walker on a character controller, with jumping and gravity.
class CM : public Component {
 public:
  float moveSpeed = 5;
  float jumpHeight = 2;
  float gravity = -9.81f;
  float groundCheckDistance = 0.1f;
  Vector3 velocity;
  void Update() override;
};

}  // namespace cs
