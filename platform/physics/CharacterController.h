#pragma once
// The player's body: a capsule standing on the y axis that game code moves with Move, which
// slides along walls and floors instead of passing through them, climbs steps up to stepOffset
// and reports whether it stands on ground. Other bodies collide with it; triggers see it.
#include "platform/physics/Collider.h"

namespace cs {

enum CollisionFlags : int {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4
};

class CharacterController final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;       // end to end
  float slopeLimit = 45.f;  // degrees; steeper ground is a wall
  float stepOffset = 0.3f;  // metres
  float skinWidth = 0.02f;  // gap kept to what it touches
  float minMoveDistance = 0.f;

  // Moves by motion (world space) now, sliding along what it meets. Returns which sides touched.
  // A non-finite motion, or a controller out of the world, does not move and logs a line.
  int Move(Vector3 motion);
  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  // The last Move's displacement over the frame time.
  Vector3 velocity() const { return velocity_; }

  LocalShape localShape() const override;

 private:
  friend struct PhysicsAccess;
  bool grounded_ = false;
  int flags_ = kCollidedNone;
  Vector3 velocity_;
};

}  // namespace cs
