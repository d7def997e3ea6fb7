#pragma once
// The physics world of one Runtime, made when the first collider or rigid body appears (or on
// first query) and destroyed with the Runtime after its objects. Components register themselves;
// game code talks to it through Physics (queries, settings) and the components. What the world
// does in each fixed step is described in Physics.h.
#include <memory>

#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

namespace cs {

class Collider;
class CharacterController;
class Rigidbody;

class PhysicsWorld final : public RuntimeModule {
 public:
  // The world of rt, made on first use.
  static PhysicsWorld& For(Runtime& rt);
  // The world of rt if it has one.
  static PhysicsWorld* Find(Runtime& rt);

  explicit PhysicsWorld(Runtime& rt);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnFixedStep(float dt) override;
  void OnLateFrame() override;
  void OnSceneUnloading() override;
  void OnSceneLoaded() override;

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool hitTriggers,
               bool tapsOnly = false);
  void SyncTransforms();
  bool autoSyncTransforms() const;
  void SetAutoSyncTransforms(bool on);

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  Vector3 gravity() const;
  void SetGravity(Vector3 g);

  // How many bodies the simulation holds (static colliders, triggers, rigid bodies, controllers).
  int bodyCount() const;

  // For the components.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Forget(Collider& c);  // destroyed: deliver its pending exits, drop its ignore pairs
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  Vector3 VelocityOf(const Rigidbody& rb, bool angular) const;
  void SetVelocityOf(Rigidbody& rb, Vector3 v, bool angular);
  bool IsSleeping(const Rigidbody& rb) const;
  void WakeUp(Rigidbody& rb);
  int Move(CharacterController& cc, Vector3 motion);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace cs
