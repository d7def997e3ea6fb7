#pragma once
// The physics world as game code reaches it without holding it: ray casts, taps on colliders, the
// layer collision matrix, collider pairs that ignore each other, and gravity. Everything here
// works on the newest running Runtime's world (made on first use).
//
// When things happen, for every fixed step of 0.02 s (after every component's FixedUpdate):
//   1. the world reads the scene: colliders added, removed, resized or moved by game code since
//      the last step, rigid bodies added or removed, kinematic targets, forces, velocity changes
//   2. it simulates one step
//   3. moving bodies write their new poses to their transforms
//   4. callbacks, in this order, each group sorted by the order the colliders were enabled:
//        OnTriggerEnter  for trigger overlaps that began in this step
//        OnTriggerStay   for trigger overlaps that began before this step and go on
//        OnTriggerExit   for overlaps that ended, including those of colliders disabled,
//                        deactivated or destroyed since the last step
//        OnCollisionEnter for solid contacts that began in this step
//      Each goes to every component of the owner of each side (a collider's owner is the object of
//      its rigid body if it has one, else its own object), the trigger's side first, and only
//      while that owner is active. Disabled components are told too, so a component can
//      re-enable itself on a trigger.
// A collider destroyed while inside a trigger reports its exit when it is destroyed (at the end
// of the frame), while it can still be looked at. A scene change reports no exits.
//
// Queries (Raycast) see colliders as of the last step plus any enabled since; transforms moved by
// game code since then are seen after the next step or after SyncTransforms(), unless
// autoSyncTransforms is on. TapAt always syncs first.
#include <limits>

#include "platform/math/Ray.h"
#include "platform/math/Vector.h"

namespace cs {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a solid contact reports to OnCollisionEnter on each side.
struct Collision {
  Collider* collider = nullptr;      // the other side's collider
  GameObject* gameObject = nullptr;  // the other side's owner (its rigid body's object, or its own)
  Vector3 point;                     // the deepest contact point, in world space
  Vector3 normal;                    // unit, from the other side towards the receiver
  Vector3 relativeVelocity;  // the other side's velocity minus the receiver's, before contact
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;  // the surface normal at the hit, facing the ray's origin
  float distance = 0;
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
};

enum class ForceMode {
  Force,          // newtons, applied over the next fixed step
  Acceleration,   // m/s^2 whatever the mass, over the next fixed step
  Impulse,        // newton-seconds, at the next fixed step
  VelocityChange  // m/s whatever the mass, at the next fixed step
};

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = ~0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider the ray meets within maxDistance whose object's layer is in layerMask.
  // Triggers count only with hitTriggers. A ray that starts inside a collider does not hit it.
  // A ray without a direction or with a non-finite value hits nothing and logs a line.
  static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                      int layerMask = kAllLayers, bool hitTriggers = false);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                      bool hitTriggers = false);

  // The player tapped (or clicked) this pixel (origin lower-left): a ray from the main camera
  // through it; OnTap runs on every enabled component of the first hit collider's object, then
  // of its rigid body's object if that is another one. Triggers take taps only when tappable.
  // True when a collider was hit.
  static bool TapAt(Vector2 screenPoint);

  // Layers 0-31 (GameObject::layer). Every pair collides until told otherwise.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Kept until either collider is destroyed, through disabling and re-enabling.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);

  static Vector3 gravity();
  static void SetGravity(Vector3 g);

  // Makes queries see every transform change made since the last step.
  static void SyncTransforms();
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
};

}  // namespace cs
