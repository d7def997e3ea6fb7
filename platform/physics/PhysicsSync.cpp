// Scene to simulation and back, each step: the world reads what game code changed (colliders
// moved, resized, re-layered or re-parented, rigid bodies' settings, kinematic targets, forces),
// and after the step writes the moving bodies' poses to their transforms.
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/physics/BulletWorld.h"

namespace cs {

namespace {

// Positions match within 0.00001 units. Rotations are compared by the size of the dot product,
// because q and -q are the same turn. For unit quaternions that dot is the cosine of half the
// angle between them, so 1 - 0.00001 lets through a difference of about half a degree.
bool SameTransform(const btTransform& a, const btTransform& b) {
  const btScalar eps = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(qa.dot(qb)) > 1 - eps;
}

}  // namespace

// Collects the transforms from this one up to its root, then composes them downwards. With a root
// at (10,0,0) scaled by 2 and a child at local (1,0,0), neither turned, the child lands at 10 + 2
// * 1 = 12 on x.
Pose WorldPose(const Transform& t) {
  constexpr int kMaxDepth = 64;
  const Transform* chain[kMaxDepth];
  int n = 0;
  for (const Transform* p = &t; p && n < kMaxDepth; p = p->parent()) chain[n++] = p;
  Pose pose;
  // The last link still has a parent only when the walk stopped at kMaxDepth, so the chain lacks
  // its root and can't be composed.
  if (chain[n - 1]->parent()) {
    // Deeper than any scene we build; the transform's own math is slower but right.
    pose.position = t.position();
    pose.rotation = t.rotation();
    pose.scale = t.lossyScale();
    return pose;
  }
  const Transform* root = chain[n - 1];
  pose.position = root->localPosition();
  pose.rotation = root->localRotation();
  pose.scale = root->localScale();
  for (int i = n - 2; i >= 0; --i) {
    const Transform* c = chain[i];
    // Position comes first because it needs the parent's rotation and scale, which the next two
    // lines overwrite with the child's.
    pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, c->localPosition());
    pose.rotation = pose.rotation * c->localRotation();
    pose.scale = Vector3::Scale(pose.scale, c->localScale());
  }
  // Each product adds a little rounding, so a long chain drifts away from unit length.
  pose.rotation = pose.rotation.normalized();
  return pose;
}

bool IsFinite(const Pose& p) {
  return p.position.isFinite() && p.scale.isFinite() && std::isfinite(p.rotation.x) &&
         std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w);
}

// True tells the caller to leave the body alone. The flag lives in the caller's record, so a bad
// transform is logged once and not each step; the first finite pose arms the message again.
bool Unplaceable(bool& warned, const Pose& p, const GameObject& go, const char* what) {
  if (IsFinite(p)) {
    warned = false;
    return false;
  }
  if (!warned)
    Debug::LogErrorf(
        "{} on {}: its transform is not finite; the physics world keeps it where it "
        "last was (or out, if it never was in)",
        what, go.path());
  warned = true;
  return true;
}

// Sets the interpolation pose too, so that Bullet sees no motion between the old place and the
// new. Velocities are kept. The box is updated here because forced updates of all boxes are turned
// off in Impl's constructor, and a query may come before the next step.
void PhysicsWorld::Impl::TeleportRigid(RigidRec& r, const btTransform& t) {
  btRigidBody* body = r.body.rigidBody();
  body->setWorldTransform(t);
  body->setInterpolationWorldTransform(t);
  body->activate(true);
  if (r.body.inWorld) world.updateSingleAabb(body);
}

// Bullet doesn't wake a sleeping body when a static one is moved from under it. The box is padded
// by 0.05 on each side to catch bodies that rest with a small gap.
void PhysicsWorld::Impl::WakeAround(const btVector3& min, const btVector3& max) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
        rb->activate(true);
      return true;
    }
  } waker;
  btVector3 pad(0.05f, 0.05f, 0.05f);
  broadphase.aabbTest(min - pad, max + pad, waker);
}

// Brings Bullet's bodies up to date with the records: missing bodies first, then dirty rigid
// bodies, then new pairs for those marked by Refilter. It costs one test when nothing is marked,
// so callers may use it freely.
void PhysicsWorld::Impl::Flush() {
  if (!unflushed) return;
  bool left = false;  // one that could not be placed yet, tried again next time
  // Index loop: attaching never adds or removes records.
  for (auto& c : colliders)
    if (!c->body) {
      c->mover = FindMover(c->collider->gameObject());
      Attach(*c);
      left = left || !c->body;
    }
  for (auto& r : rigids)
    if (r->dirty) {
      RebuildRigid(*r);
      left = left || r->dirty;
    }
  // Bullet makes a body's pairs again when it goes back into the world.
  auto refilter = [&](BodyRec& b) {
    if (!b.refilter) return;
    b.refilter = false;
    if (b.inWorld) {
      Extract(b);
      Insert(b);
    }
  };
  for (auto& c : colliders)
    if (c->ownBody) refilter(*c->ownBody);
  for (auto& r : rigids) refilter(r->body);
  unflushed = left;
}

// r.pose is the last pose that scene and simulation agreed on, so a transform that differs from it
// was moved by game code. Without fullStep only poses are synced; settings, pending targets and
// forces wait for the real step.
void PhysicsWorld::Impl::SyncRigid(RigidRec& r, bool fullStep) {
  if (!r.built || !r.body.object) return;
  btRigidBody* body = r.body.rigidBody();
  Rigidbody& rb = *r.rb;
  Rigidbody::Pending& pending = PhysicsAccess::Pending(rb);
  if (fullStep) ApplyRigidSettings(r);
  Pose p = r.worldPose.Of(r.object->transform());
  if (Unplaceable(r.warnedNotFinite, p, *r.object, "Rigidbody")) return;
  if (r.kinematic) {
    // The pending flags stay set here: WriteBack needs them after the step to move the transform
    // to the target, and clears them then.
    if (fullStep && pending.hasPosition) p.position = pending.position;
    if (fullStep && pending.hasRotation) p.rotation = pending.rotation;
    btTransform t = MakeTransform(p.position, p.rotation);
    // Only the pose: Bullet derives the velocity that pushes others from the move.
    if (!SameTransform(t, body->getWorldTransform()) || !(p == r.pose)) {
      body->setWorldTransform(t);
      if (r.body.inWorld) world.updateSingleAabb(body);
    }
    r.pose = p;
  } else {
    bool teleport = !(p == r.pose);
    if (fullStep && (pending.hasPosition || pending.hasRotation)) {
      if (pending.hasPosition) p.position = pending.position;
      if (pending.hasRotation) p.rotation = pending.rotation;
      pending.hasPosition = pending.hasRotation = false;
      teleport = true;
    }
    if (teleport) {
      TeleportRigid(r, MakeTransform(p.position, p.rotation));
      r.pose = p;
    }
  }
  if (!fullStep) return;
  if (!r.kinematic) {
    bool push = false;
    // Zero pushes are skipped because a push wakes the body, and one woken each step could never
    // fall asleep.
    if (pending.force.sqrMagnitude() > 0) {
      body->applyCentralForce(ToBt(pending.force));
      push = true;
    }
    if (pending.torque.sqrMagnitude() > 0) {
      body->applyTorque(ToBt(pending.torque));
      push = true;
    }
    // Added straight to the velocity, whatever the mass: a body moving at 3 with a deltaV of 2
    // goes on at 5.
    if (pending.deltaV.sqrMagnitude() > 0) {
      body->setLinearVelocity(body->getLinearVelocity() + ToBt(pending.deltaV));
      push = true;
    }
    if (pending.torqueImpulse.sqrMagnitude() > 0) {
      body->applyTorqueImpulse(ToBt(pending.torqueImpulse));
      push = true;
    }
    if (push) body->activate(true);
  }
  // Cleared for kinematic bodies as well, so pushes gathered meanwhile don't all go off when the
  // body turns dynamic.
  pending.force = pending.torque = pending.deltaV = pending.torqueImpulse = {};
  // Taken after deltaV and before the solver runs. Report needs the speed of approach, and by then
  // the contact has already changed the body's own velocity.
  r.velocityBeforeStep = body->getLinearVelocity();
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& c, uint64_t chain) {
  GameObject& go = c.collider->gameObject();
  const Pose& p = c.worldPose.Of(*c.transform, chain);
  if (c.body && Unplaceable(c.warnedNotFinite, p, go, "Collider")) return;
  {
    // The chain stamp also changes when the collider or a parent is re-parented.
    if (c.moverStamp != chain || c.moverVersion != moversVersion || chain == 0) {
      c.moverFound = FindMover(go);
      c.moverStamp = chain;
      c.moverVersion = moversVersion;
    }
    Mover m = c.moverFound;
    BodyRec::Kind kind = KindFor(c, m);
    GameObject* moverObject = kind == BodyRec::Trigger && m ? m.object : nullptr;
    // A trigger's body remembers its mover's object, which BodiesMeet uses to keep a trigger from
    // meeting the body that carries it. A new mover therefore needs a new attachment even if the
    // kind is the same.
    bool rehome = !c.body || c.body->kind != kind || !(m == c.mover) ||
                  (kind == BodyRec::Trigger && c.body->moverObject != moverObject);
    int layer = go.layer();
    // The layer is used as an index into layerCollides and as a shift count, so it must stay
    // within range.
    if (layer < 0 || layer >= Physics::kLayerCount) layer = 0;
    c.tappable = c.collider->tappable;
    if (rehome) {
      Detach(c);
      c.mover = m;
      Attach(c);
      return;
    }
    if (layer != c.layer) {
      c.layer = layer;
      Refilter(c.body);
    }
    if (ShapeDiffers(c.built, c.collider->localShape()) || !(c.builtScale == p.scale)) {
      c.pose = p;
      ReplaceShape(c, p.scale);
      return;
    }
  }
  if (c.poseKnown && p == c.pose) return;
  c.pose = p;
  c.poseKnown = true;
  c.world = ShapeWorld(c);
  if (!c.body) return;
  switch (c.body->kind) {
    case BodyRec::Static: {
      btCollisionObject* o = c.body->object.get();
      btBroadphaseProxy* h = o->getBroadphaseHandle();
      // The old box must be read before updateSingleAabb overwrites it. Waking the union reaches
      // both what rested at the old place and what is now touched: a floor going from y 0..1 to y
      // 5..6 wakes bodies in y 0..6.
      btVector3 oldMin = h ? h->m_aabbMin : btVector3(0, 0, 0);
      btVector3 oldMax = h ? h->m_aabbMax : btVector3(0, 0, 0);
      o->setWorldTransform(c.world);
      if (c.body->inWorld) {
        world.updateSingleAabb(o);
        // Whatever rested on or against it must notice that it moved.
        btVector3 mn, mx;
        o->getCollisionShape()->getAabb(c.world, mn, mx);
        if (h) {
          mn.setMin(oldMin);
          mx.setMax(oldMax);
        }
        WakeAround(mn, mx);
      }
      break;
    }
    case BodyRec::Trigger:
    case BodyRec::Controller:
      c.body->object->setWorldTransform(c.world);
      if (c.body->inWorld) world.updateSingleAabb(c.body->object.get());
      break;
    case BodyRec::Rigid: {
      RigidRec* r = c.body->rigid;
      if (r->dirty || !r->compound || c.child < 0 || c.child >= r->compound->getNumChildShapes())
        break;
      // The collider's place as seen from its body. A body at (5,0,0) and a collider at (7,0,0),
      // neither turned, give (2,0,0); when both move together the result stays the same and the
      // compound is left alone.
      btTransform local = MakeTransform(r->pose.position, r->pose.rotation).inverse() * c.world;
      if (!SameTransform(local, r->compound->getChildTransform(c.child))) {
        r->compound->updateChildTransform(c.child, local, true);
        if (r->body.inWorld) world.updateSingleAabb(r->body.object.get());
      }
      break;
    }
  }
}

// The order matters: the first Flush makes the bodies, SyncRigid sets the r->pose that
// SyncCollider measures child offsets from, and the last Flush carries out the refiltering that
// changed layers asked for.
void PhysicsWorld::Impl::Sync(bool fullStep) {
  Flush();
  for (auto& r : rigids) SyncRigid(*r, fullStep);
  // Every collider's chain stamp first, in a loop this small: the transforms and components lie
  // all over memory, and here the reads for many colliders are under way at once instead of each
  // collider waiting on its own in turn. Nothing below moves a transform.
  chainStamps.resize(colliders.size());
  for (size_t i = 0; i < colliders.size(); ++i) {
    const ColliderRec& c = *colliders[i];
    __builtin_prefetch(c.collider);
    __builtin_prefetch(c.body);
    chainStamps[i] = c.transform->chainStamp();
  }
  // A collider may change bodies here, but none is added or removed.
  for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i], chainStamps[i]);
  Flush();
}

// ---------------------------------------------------------------------------------------------
// Simulation to scene

void PhysicsWorld::Impl::WriteBack() {
  for (auto& r : rigids) {
    if (!r->built) continue;
    btRigidBody* body = r->body.rigidBody();
    Transform& t = r->object->transform();
    Rigidbody::Pending& pending = PhysicsAccess::Pending(*r->rb);
    if (r->kinematic) {
      if (pending.hasPosition || pending.hasRotation) {
        if (pending.hasPosition) t.SetPosition(pending.position);
        if (pending.hasRotation) t.SetRotation(pending.rotation);
        pending.hasPosition = pending.hasRotation = false;
        r->pose = WorldPose(t);
      }
      continue;
    }
    // A sleeping body hasn't moved, so its transform is left untouched.
    if (!body->isActive()) continue;
    const btTransform& w = body->getWorldTransform();
    Vector3 p = FromBt(w.getOrigin());
    Quaternion q = FromBt(w.getRotation());
    if (!p.isFinite()) continue;
    t.SetPosition(p);
    t.SetRotation(q);
    // Read back from the transform instead of using p and q. Going through the parent's space
    // rounds the values, and SyncRigid would take the smallest difference for a move by game code
    // and teleport the body.
    r->pose = WorldPose(t);
  }
}

}  // namespace cs
