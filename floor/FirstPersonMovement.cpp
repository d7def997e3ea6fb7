/*
 * Turns the two input axes into walking, in two independent ways. One component runs on the fixed
 * step, builds a floor-flat direction from its view and moves the rigidbody found in Awake, or the
 * bare transform without one. The other runs each frame through a character controller and carries
 * its vertical velocity from frame to frame.
 */
#include "floor/FirstPersonMovement.h"

#include <cmath>

#include "floor/TutorialFlow.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {
// A vector pointing straight up or down has no horizontal part left, so it gives zero instead of a
// division by almost nothing.
Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v.magnitude() < 0.00001f ? Vector3{} : v.normalized();
}
}  // namespace

void FirstPersonMovement::Awake() {
  rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

Transform* FirstPersonMovement::ViewTransform() const {
  if (auto* cam = GetComponentInChildren<Camera>()) return &cam->transform();
  return &transform();
}

void FirstPersonMovement::HandleMovement() {
  if (TutorialFlow::HoldsWorldInput()) {
    moveDirection = {};
    return;
  }
  float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
  Transform* view = ViewTransform();
  Vector3 forward = Flat(view->forward()), right = Flat(view->right());
  Vector3 dir = forward * v + right * h;
  moveDirection = dir.magnitude() < 0.00001f ? Vector3{} : dir.normalized();
  if (moveDirection.magnitude() < 0.1f) return;
  // Any deflection walks at full speed: the direction is normalised before scaling.
  float step = Time::fixedDeltaTime();
  if (rigidbody) {
    rigidbody->MovePosition(transform().position() + moveDirection * speed * step);
  } else {
    transform().SetPosition(transform().position() + moveDirection * speed * step);
  }
}

void CM::Update() {
  auto* controller = GetComponent<CharacterController>();
  if (!controller) return;
  bool grounded = controller->isGrounded();
  if (grounded && velocity.y < 0) velocity.y = 0;
  float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
  float dt = Time::deltaTime();
  controller->Move((transform().right() * h + transform().forward() * v) * moveSpeed * dt);
  // With the default height 2 and gravity -9.81 the added speed is the root of 39.24, about 6.26
  // upwards. Gravity must stay negative for the root to exist.
  if (Input::GetKeyDown(KeyCode::Space) && grounded)
    velocity.y += std::sqrt(jumpHeight * -2.f * gravity);
  velocity.y += gravity * dt;
  controller->Move(velocity * dt);
}

}  // namespace cs
