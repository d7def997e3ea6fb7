/*
 * Casts rays into the collision world, moves the player's capsule through it and draws its bodies
 * for debugging. Each of these calls Flush before it touches the world, so that waiting
 * attachments, rebuilds and filter changes are in place. Rays go through a callback that turns
 * Bullet's hits into colliders and drops the unwanted ones. The capsule move shares one filter
 * between its overlap tests and its sweeps, then writes the result to the transform, the
 * collider's record and the Bullet body together, so that the next sync finds nothing to correct.
 */
#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/physics/BulletWorld.h"

namespace cs {

namespace {

// Longer rays lose precision in the hit fraction; no scene of ours is this big.
constexpr float kLongestRay = 2000.f;

// Bullet asks needsCollision for each body near the ray, then addSingleResult for each shape it
// hits. The fraction returned there is how far along the ray Bullet still has to look. If best is
// still null at the end, nothing wanted was hit.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(uint32_t mask_, bool triggers_, bool taps_)
      : mask(mask_), triggers(triggers_), taps(taps_) {}
  uint32_t mask;
  bool triggers, taps;
  ColliderRec* best = nullptr;
  btVector3 normal{0, 0, 0};

  bool Wanted(const ColliderRec& c) const {
    // A collider on layer 3 needs bit 8 in the mask.
    if (!((1u << c.layer) & mask)) return false;
    return !c.trigger || triggers || (taps && c.tappable);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    BodyRec* b = PhysicsWorld::Impl::BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    // A quick test on the whole body. layerBits joins the layers of all its colliders, so a body
    // can pass here while the collider actually hit does not; addSingleResult asks again.
    if (!b || b->members.empty() || !(b->layerBits & mask)) return false;
    return b->kind != BodyRec::Trigger || Wanted(*b->members.front());
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    BodyRec* b = PhysicsWorld::Impl::BodyOf(r.m_collisionObject);
    // For a body made of several shapes this index says which child was hit, and MemberAt turns it
    // into the collider. Without shape information -1 is passed.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = b ? b->MemberAt(child) : nullptr;
    // Part of a body this ray must pass: keep looking further along.
    if (!c || !Wanted(*c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = c;
    // Bullet may give the normal in the hit object's own space; then it is rotated into the world.
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// What the player's capsule may bump into.
struct CapsuleFilter {
  const PhysicsWorld::Impl* impl;
  const ColliderRec* self;
  // Answers for a whole body, as Bullet asks once per proxy: the first collider found that may
  // meet the capsule makes the body an obstacle.
  bool Blocks(const btCollisionObject* o) const {
    const BodyRec* b = PhysicsWorld::Impl::BodyOf(o);
    if (!b || b == self->body || b->kind == BodyRec::Trigger || b->members.empty()) return false;
    if (b->moverObject && b->moverObject == self->body->moverObject) return false;
    const Transform& mine = self->collider->transform();
    for (const ColliderRec* m : b->members) {
      // What the player carries (a held box) moves with the player and never blocks it.
      if (m->collider->transform().IsChildOf(mine)) return false;
      if (impl->CollidersMeet(*self, *m)) return true;
    }
    return false;
  }
};

// The direction is normalised here, so the two ends must differ; Move's sweep returns early for
// moves too short to have one.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(CapsuleFilter f, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), filter(f), dir((to - from).normalized()) {}
  CapsuleFilter filter;
  btVector3 dir;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Blocks(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the capsule is leaving does not stop it.
    if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

// Remembers only the deepest overlap. Since deepest starts at 0, touching or separated points,
// whose distance is not negative, never count.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(CapsuleFilter f, const btCollisionObject* me) : filter(f), self(me) {}
  CapsuleFilter filter;
  const btCollisionObject* self;
  btVector3 push{0, 0, 0};
  btScalar deepest = 0;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Blocks(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    btScalar d = cp.getDistance();
    if (d >= deepest) return 0;
    deepest = d;
    // Bullet may put the capsule on either side of the pair, so the normal is turned to point out
    // of the obstacle. A depth of 0.02 on a floor gives a push of (0, 0.02, 0).
    btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    push = n * -d;
    return 0;
  }
};

}  // namespace

// Finds the nearest wanted collider along the ray. The hit is cleared first, so whenever this
// returns false the caller holds an empty one.
bool PhysicsWorld::Impl::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                                 bool hitTriggers, bool tapsOnly) {
  hit = RaycastHit{};
  if (!ray.origin.isFinite() || !ray.direction.isFinite() || std::isnan(maxDistance)) {
    Debug::LogError(
        "Physics.Raycast: the ray or the distance is not a finite number; nothing is hit");
    return false;
  }
  float length = ray.direction.magnitude();
  if (length < 1e-6f) {
    Debug::LogError("Physics.Raycast: the ray has no direction; nothing is hit");
    return false;
  }
  if (maxDistance <= 0) return false;
  // Distances are in world units whatever the length of the direction: (0, 0, 2) with a maximum of
  // 10 still reaches 10, not 20. An infinite maximum is allowed and is cut to kLongestRay.
  Vector3 dir = ray.direction / length;
  float reach = std::min(maxDistance, kLongestRay);
  Flush();
  // A light sync: moved transforms are taken in, but forces and kinematic targets stay pending for
  // the full step.
  if (autoSync) Sync(false);
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * reach);
  RayCallback cb(static_cast<uint32_t>(layerMask), hitTriggers, tapsOnly);
  world.rayTest(from, to, cb);
  if (!cb.best) return false;
  hit.collider = cb.best->collider;
  // The fraction is relative to the shortened ray: 0.25 of a reach of 40 is a distance of 10.
  hit.distance = static_cast<float>(cb.m_closestHitFraction) * reach;
  hit.point = ray.origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal).normalized();
  return true;
}

// Moves the capsule in three stages: out of anything it overlaps, then along the motion with steps
// and sliding, then back to the scene. The returned flags tell on which sides it was stopped.
int PhysicsWorld::Impl::Move(CharacterController& cc, Vector3 motion) {
  ColliderRec* rec = RecOf(cc);
  if (!motion.isFinite()) {
    Debug::LogErrorf("CharacterController.Move on {}: the motion is not finite; it does not move",
                     cc.gameObject().path());
    return kCollidedNone;
  }
  Flush();
  // Checked after Flush, because Flush attaches colliders that have no body yet.
  if (!rec || !rec->body || !rec->body->object) return kCollidedNone;
  btRigidBody* body = rec->body->rigidBody();
  auto* capsule = static_cast<btConvexShape*>(rec->shape.get());
  Transform& t = cc.transform();
  Pose p = WorldPose(t);
  if (!IsFinite(p)) {
    Debug::LogErrorf(
        "CharacterController.Move on {}: its transform is not finite; it does not "
        "move",
        cc.gameObject().path());
    return kCollidedNone;
  }
  Vector3 offset = Vector3::Scale(cc.center, p.scale);
  Vector3 start = p.position + offset;
  Vector3 pos = start;
  float skin = std::max(cc.skinWidth, 0.001f);
  CapsuleFilter filter{this, rec};

  // The contact test reads the body's own transform and broadphase box, so both must follow every
  // trial position. The sweeps are given their start and end directly.
  auto place = [&](Vector3 at) {
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    world.updateSingleAabb(body);
  };
  struct Sweep {
    bool hit = false;
    float travel = 0;  // how far it may go, keeping the skin
    Vector3 normal;
    Vector3 point;
  };
  auto sweep = [&](Vector3 from, Vector3 delta) {
    Sweep s;
    float len = delta.magnitude();
    // Too short to have a direction; reported as no hit and no travel.
    if (len < 1e-7f) return s;
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(from + delta));
    SweepCallback cb(filter, a.getOrigin(), b.getOrigin());
    world.convexSweepTest(capsule, a, b, cb);
    if (!cb.hasHit()) {
      s.travel = len;
      return s;
    }
    s.hit = true;
    // Stops short of the surface by the skin: a hit at half of 0.2 with a skin of 0.01 allows
    // 0.09. Closer than the skin, the travel is 0 rather than a step backwards.
    s.travel = std::max(0.f, static_cast<float>(cb.m_closestHitFraction) * len - skin);
    s.normal = FromBt(cb.m_hitNormalWorld).normalized();
    s.point = FromBt(cb.m_hitPointWorld);
    return s;
  };

  // Out of anything that closed in on the capsule since the last move (a door, a rack placed).
  for (int i = 0; i < 4; ++i) {
    // Each round undoes only the deepest overlap, and the push may lead into another body, as in a
    // corner, so up to four rounds are made. Half a skin is added to leave a small gap.
    place(pos);
    OverlapCallback overlap(filter, body);
    world.contactTest(body, overlap);
    if (overlap.deepest > -1e-4f) break;
    pos += FromBt(overlap.push) + FromBt(overlap.push.normalized()) * (skin * 0.5f);
  }

  // The upward part of a normal at the steepest walkable slope. A limit of 45 degrees gives about
  // 0.71; surfaces with a larger y count as ground.
  float cosSlope = std::cos(std::clamp(cc.slopeLimit, 0.f, 90.f) * kDeg2Rad);
  Vector3 across{motion.x, 0, motion.z};
  float bottom = pos.y - static_cast<float>(capsule->getMargin());  // rough, only for steps
  if (auto* cap = dynamic_cast<btCapsuleShape*>(capsule))
    bottom = pos.y - static_cast<float>(cap->getHalfHeight() + cap->getRadius());
  struct Outcome {
    Vector3 pos;
    int flags = kCollidedNone;
    bool grounded = false;
    bool climbedTooHigh = false;
  };
  // Up by the step height, across, then down again: a low step is climbed on the way.
  auto attempt = [&](bool stepUp) {
    // Works on its own copy of the position and only reads pos, so it can be run a second time
    // from the same start.
    Outcome o{pos};
    float lift = 0;
    if (stepUp) {
      // Under a low ceiling the lift is smaller than the step height; the way down uses what was
      // really climbed.
      lift = sweep(o.pos, {0, cc.stepOffset, 0}).travel;
      o.pos.y += lift;
    }
    Vector3 left = across;
    for (int i = 0; i < 4 && left.sqrMagnitude() > 1e-12f; ++i) {
      Sweep s = sweep(o.pos, left);
      Vector3 d = left.normalized();
      o.pos += d * s.travel;
      if (!s.hit) break;
      o.flags |= s.normal.y >= cosSlope ? kCollidedBelow : kCollidedSides;
      left = left - d * s.travel;
      // Slide along the wall: keep only the part of the move that runs along it.
      Vector3 n{s.normal.x, 0, s.normal.z};
      // The surface faces straight up or down, so there is no wall to slide along and the sideways
      // move ends.
      if (n.sqrMagnitude() < 1e-8f) break;
      n = n.normalized();
      // With (0.3, 0, 0.3) left and a wall normal of (-1, 0, 0) the dot product is -0.3, which
      // leaves (0, 0, 0.3) along the wall.
      left = left - n * Vector3::Dot(left, n);
    }
    // Gives back the lift as well as making the vertical move: a motion of -0.1 after a lift of
    // 0.3 sweeps 0.4 down.
    float down = motion.y - lift;
    if (std::fabs(down) > 1e-7f) {
      Sweep s = sweep(o.pos, {0, down, 0});
      o.pos.y += down < 0 ? -s.travel : s.travel;
      if (s.hit) {
        if (down > 0) {
          o.flags |= kCollidedAbove;
        } else if (s.normal.y >= cosSlope) {
          o.flags |= kCollidedBelow;
          o.grounded = true;
        } else if (stepUp && s.point.y - bottom <= cc.stepOffset + 1e-3f) {
          o.flags |= kCollidedBelow;  // standing on the edge of a step it is climbing
          o.grounded = true;
        } else {
          o.flags |= kCollidedSides;
          // Hanging on an edge above the step height: that was no step.
          if (stepUp) o.climbedTooHigh = true;
        }
      }
    }
    return o;
  };
  // Without sideways motion there is nothing to climb, so the capsule is not lifted and only moves
  // vertically.
  bool stepping = across.sqrMagnitude() > 1e-12f && cc.stepOffset > 0;
  Outcome out = attempt(stepping);
  // The whole stepped try is thrown away, position and flags alike, and the move is made again
  // without the lift. Otherwise the lift would let the capsule creep up ledges higher than its
  // step.
  if (out.climbedTooHigh) out = attempt(false);
  pos = out.pos;
  int flags = out.flags;
  bool grounded = out.grounded;

  Vector3 moved = pos - start;
  // A move below the minimum is not written to the transform. The body is then set from the
  // transform again, which also undoes the trial positions left by place.
  if (moved.sqrMagnitude() >= cc.minMoveDistance * cc.minMoveDistance) t.SetPosition(pos - offset);
  rec->pose = WorldPose(t);
  rec->world = ShapeWorld(*rec);
  body->setWorldTransform(rec->world);
  world.updateSingleAabb(body);
  float dt = rt.time().deltaTime;
  // With no time passed the velocity is reported as zero instead of dividing by zero.
  PhysicsAccess::SetControllerState(cc, grounded, flags, dt > 0 ? moved / dt : Vector3{});
  return flags;
}

// ---------------------------------------------------------------------------------------------
// Debug view

void DebugLines::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
  out_.Add(FromBt(from), FromBt(to),
           Color(static_cast<float>(color.x()), static_cast<float>(color.y()),
                 static_cast<float>(color.z())));
}

void DebugLines::reportErrorWarning(const char* warning) {
  Debug::LogWarningf("Physics: {}", warning);
}

void PhysicsWorld::Impl::DrawDebug() {
  Flush();
  auto draw = [&](const BodyRec& b) {
    if (!b.inWorld || !b.object) return;
    btVector3 color(0.35f, 0.9f, 0.35f);  // scenery
    switch (b.kind) {
      case BodyRec::Static:
        break;
      case BodyRec::Trigger:
        color = btVector3(1.f, 0.85f, 0.2f);
        break;
      case BodyRec::Controller:
        color = btVector3(0.2f, 0.9f, 0.95f);
        break;
      case BodyRec::Rigid:
        color = b.rigid->kinematic ? btVector3(0.45f, 0.6f, 1.f) : btVector3(1.f, 0.5f, 0.2f);
        // Sleeping bodies are drawn darker.
        if (!b.object->isActive()) color *= 0.6f;
        break;
    }
    world.debugDrawObject(b.object->getWorldTransform(), b.object->getCollisionShape(), color);
  };
  // Colliders that belong to a rigid body have no body of their own; they appear as part of its
  // shape in the second loop.
  for (auto& c : colliders)
    if (c->ownBody) draw(*c->ownBody);
  for (auto& r : rigids) draw(r->body);
}

}  // namespace cs
