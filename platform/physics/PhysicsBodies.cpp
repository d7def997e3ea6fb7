// Scene to simulation, the building part: a collider's Bullet shape from its local shape and
// scale, the body it sits in (its own static, trigger or controller body, or its rigid body's
// compound), and the rigid body's mass, gravity, damping and sweeping.
#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/physics/BulletWorld.h"

namespace cs {

namespace {

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Replaces only NaN and infinities; a negative value passes through, so callers take the absolute
// value or clamp it themselves.
float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

// Answers from the setting last applied to the Bullet body, so a change to isKinematic shows here
// only after ApplyRigidSettings has run.
bool BodyRec::dynamic() const {
  return kind == Rigid && rigid && !rigid->kinematic;
}

// Does nothing for a body already in the world or without a Bullet object, so callers need not
// check. The filter bits are worked out first because adding the body is what starts its pairs.
// Group and mask -1 set every bit, so Bullet's own group test keeps no two bodies apart.
void PhysicsWorld::Impl::Insert(BodyRec& b) {
  if (b.inWorld || !b.object) return;
  UpdateFilterBits(b);
  if (btRigidBody* rb = b.rigidBody())
    world.addRigidBody(rb, -1, -1);
  else
    world.addCollisionObject(b.object.get(), -1, -1);
  b.inWorld = true;
}

void PhysicsWorld::Impl::Extract(BodyRec& b) {
  if (!b.inWorld) return;
  if (btRigidBody* rb = b.rigidBody())
    world.removeRigidBody(rb);
  else
    world.removeCollisionObject(b.object.get());
  b.inWorld = false;
}

// The search starts at the object itself and goes up, so the nearest mover wins: a collider under
// a Rigidbody that is itself under a CharacterController gets the Rigidbody. An empty Mover means
// that nothing carries it.
Mover PhysicsWorld::Impl::FindMover(const GameObject& go) const {
  if (movers.empty()) return {};
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    auto it = movers.find(&t->gameObject());
    if (it != movers.end()) return it->second;
  }
  return {};
}

// Reads the built centre and the last read pose, so both must be up to date before the call. With
// centre (1,0,0), scale 2 and the object at x = 5 turned half round the y axis, a box lands at x =
// 3, but a controller at x = 7, since its offset is scaled and not turned.
btTransform PhysicsWorld::Impl::ShapeWorld(const ColliderRec& c) const {
  Vector3 offset = c.pose.rotation * Vector3::Scale(c.built.center, c.pose.scale);
  if (c.controller) offset = Vector3::Scale(c.built.center, c.pose.scale);
  // The player's capsule stays upright whichever way the player faces.
  Quaternion rot = c.controller ? Quaternion::identity() : c.pose.rotation;
  return MakeTransform(c.pose.position + offset, rot);
}

// Leaves a shape in place whatever the type, and records what it was built from so that later
// changes can be noticed. It frees the old shape at once, so no body in the world may still be
// using it; ReplaceShape moves the old one aside first.
void PhysicsWorld::Impl::BuildShape(ColliderRec& c, Vector3 scale) {
  LocalShape s = c.collider->localShape();
  Vector3 k = Abs(scale);
  const float kMin = 0.0005f;
  // Attach works out the same condition as wantConvex. The two must agree, or an unchanged
  // collider would be built again at each Attach.
  bool convex = s.convex || (c.mover.rigid && !c.collider->isTrigger && !c.controller);
  c.shape.reset();
  c.meshArray.reset();
  c.meshVertices.clear();
  c.meshIndices.clear();
  c.mesh.reset();
  switch (s.type) {
    case ColliderShape::Box: {
      Vector3 half = Vector3::Scale(Abs(s.size), k) * 0.5f;
      // A size of zero or a non-finite one becomes a half extent of 0.0005, so the box never
      // collapses to nothing.
      half = {std::max(Finite(half.x, kMin), kMin), std::max(Finite(half.y, kMin), kMin),
              std::max(Finite(half.z, kMin), kMin)};
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps a margin inside the box; a thin shelf needs a thinner one.
      float smallest = std::min({half.x, half.y, half.z});
      // A shelf 0.02 thick has a half extent of 0.01 and gets a margin of 0.005; from a thickness
      // of 0.16 up the margin stays at 0.04.
      box->setMargin(std::min(0.04f, smallest * 0.5f));
      c.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere: {
      // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 under scale
      // (1,2,3) gives 1.5.
      float r = std::fabs(Finite(s.radius, 0.5f)) * std::max({k.x, k.y, k.z});
      c.shape = std::make_unique<btSphereShape>(std::max(r, kMin));
      break;
    }
    case ColliderShape::Capsule: {
      int dir = (s.direction == 0 || s.direction == 2) ? s.direction : 1;
      float across = dir == 0   ? std::max(k.y, k.z)
                     : dir == 1 ? std::max(k.x, k.z)
                                : std::max(k.x, k.y);
      float along = k[dir];
      float r = std::max(std::fabs(Finite(s.radius, 0.5f)) * across, kMin);
      float h = std::fabs(Finite(s.height, 2.f)) * along;
      // Bullet wants the length between the cap centres, not end to end. Height 2 with radius 0.5
      // gives 1; height 0.8 with the same radius gives 0, a plain sphere 1 high.
      float cylinder = std::max(h - 2 * r, 0.f);
      if (dir == 0)
        c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (dir == 2)
        c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShape::Mesh: {
      auto* mc = dynamic_cast<MeshCollider*>(c.collider);
      if (mc) c.mesh = mc->mesh();
      if (!c.mesh || c.mesh->triangles.empty()) {
        // An empty shape rather than null, so the body code can go on using c.shape without a
        // check.
        c.shape = std::make_unique<btEmptyShape>();
        break;
      }
      const auto& verts = c.mesh->vertices;
      if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Going through the triangles leaves out vertices that none of them uses. The bounds are
        // worked out once after the loop, hence the false. The signed scale is used here, so a
        // negative one mirrors the mesh.
        for (int idx : c.mesh->triangles)
          hull->addPoint(ToBt(Vector3::Scale(verts[static_cast<size_t>(idx)], scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        c.shape = std::move(hull);
        break;
      }
      c.meshVertices.reserve(verts.size() * 3);
      for (const Vector3& v : verts) {
        Vector3 p = Vector3::Scale(v, scale);
        c.meshVertices.insert(c.meshVertices.end(), {p.x, p.y, p.z});
      }
      c.meshIndices = c.mesh->triangles;
      // Bullet keeps pointers into these two vectors and copies nothing, so they must live,
      // unresized, as long as the shape does.
      c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(),
          static_cast<int>(3 * sizeof(int)), static_cast<int>(verts.size()), c.meshVertices.data(),
          static_cast<int>(3 * sizeof(btScalar)));
      c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
      break;
    }
  }
  c.built = s;
  c.builtScale = scale;
  c.builtConvex = convex;
}

void PhysicsWorld::Impl::ReplaceShape(ColliderRec& c, Vector3 scale) {
  unflushed = true;
  if (c.body) {
    // For a rigid body this also keeps the step away from a compound that still points at the old
    // shape; it stays out until RebuildRigid puts it back.
    Extract(*c.body);
    if (c.body->kind == BodyRec::Rigid) c.body->rigid->dirty = true;  // its compound is rebuilt
  }
  // The old shape and its triangles go at the end, once nothing points at them.
  std::unique_ptr<btCollisionShape> old = std::move(c.shape);
  auto oldArray = std::move(c.meshArray);
  // Moving a vector keeps its buffer where it is, so the old mesh array's pointers hold until the
  // function returns.
  auto oldVertices = std::move(c.meshVertices);
  auto oldIndices = std::move(c.meshIndices);
  BuildShape(c, scale);
  c.world = ShapeWorld(c);
  if (c.body && c.body->kind != BodyRec::Rigid) {
    c.body->object->setCollisionShape(c.shape.get());
    c.body->object->setWorldTransform(c.world);
    Insert(*c.body);
  }
}

// Needs the collider's mover, shape and world pose already set. Taking part in a rigid body's
// compound is not handled here but in Attach.
void PhysicsWorld::Impl::BuildBody(ColliderRec& c) {
  auto b = std::make_unique<BodyRec>();
  b->kind = KindFor(c, c.mover);
  b->members = {&c};
  if (b->kind == BodyRec::Controller) {
    b->moverObject = &c.collider->gameObject();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setActivationState(DISABLE_DEACTIVATION);
    b->object = std::move(rb);
  } else {
    b->object = std::make_unique<btCollisionObject>();
    b->object->setCollisionShape(c.shape.get());
    if (b->kind == BodyRec::Trigger) {
      // A trigger carried by a mover is tagged with it, so that it does not meet the mover's own
      // bodies.
      b->moverObject = c.mover ? c.mover.object : nullptr;
      int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  (b->moverObject ? btCollisionObject::CF_KINEMATIC_OBJECT
                                  : btCollisionObject::CF_STATIC_OBJECT);
      b->object->setCollisionFlags(flags);
      // Kept awake so that what rests inside keeps reporting that it stays.
      b->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
      b->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      // Bullet skips a pair when both sides are asleep, so resting bodies on static ones cost no
      // contact work.
      b->object->setActivationState(ISLAND_SLEEPING);
    }
  }
  b->object->setWorldTransform(c.world);
  // BodyOf finds the record through this pointer; moving the unique_ptr below does not change the
  // address.
  b->object->setUserPointer(b.get());
  c.ownBody = std::move(b);
  c.body = c.ownBody.get();
  Insert(*c.body);
}

// Expects a collider that has no body and whose mover has been looked up. A shape kept from an
// earlier stay in the world is used again if neither its settings nor its scale changed.
void PhysicsWorld::Impl::Attach(ColliderRec& c) {
  unflushed = true;
  GameObject& go = c.collider->gameObject();
  int layer = go.layer();
  if (layer < 0 || layer >= Physics::kLayerCount) {
    Debug::LogErrorf("Collider on {}: layer {} is not 0-31; it collides as layer 0", go.path(),
                     layer);
    layer = 0;
  }
  c.layer = layer;
  c.trigger = c.collider->isTrigger && !c.controller;
  c.tappable = c.collider->tappable;
  Pose p = WorldPose(go.transform());
  if (Unplaceable(c.warnedNotFinite, p, go, "Collider")) return;  // tried again next time
  c.pose = p;
  c.poseKnown = true;
  BodyRec::Kind kind = KindFor(c, c.mover);
  bool wantConvex = c.collider->localShape().convex || kind == BodyRec::Rigid;
  if (!c.shape || c.builtConvex != wantConvex || ShapeDiffers(c.built, c.collider->localShape()) ||
      !(c.builtScale == c.pose.scale))
    BuildShape(c, c.pose.scale);
  c.world = ShapeWorld(c);
  // A trigger under a CharacterController reports to the controller's object, while a solid
  // collider there is a static body and reports to its own.
  bool speaksForMover = (kind == BodyRec::Rigid || kind == BodyRec::Trigger) && c.mover;
  c.owner = Ref<GameObject>(speaksForMover ? c.mover.object : &go);
  if (kind == BodyRec::Rigid) {
    RigidRec* r = c.mover.rigid;
    Extract(r->body);
    r->body.members.push_back(&c);
    c.body = &r->body;
    r->dirty = true;
  } else {
    BuildBody(c);
  }
}

void PhysicsWorld::Impl::Detach(ColliderRec& c) {
  unflushed = true;
  if (!c.body) return;
  if (c.body->kind == BodyRec::Rigid) {
    BodyRec& b = *c.body;
    // The compound still points at this shape; take the body out until it is rebuilt.
    Extract(b);
    // Later members move down one place, so their child indices are stale until RebuildRigid
    // numbers them again.
    std::erase(b.members, &c);
    b.rigid->dirty = true;
  } else {
    Extract(*c.ownBody);
    c.ownBody.reset();
  }
  c.body = nullptr;
  c.child = -1;
}

void PhysicsWorld::Impl::RebuildRigid(RigidRec& r) {
  if (!IsFinite(r.pose)) {
    r.pose = WorldPose(r.object->transform());
    if (Unplaceable(r.warnedNotFinite, r.pose, *r.object, "Rigidbody")) return;  // still dirty
  }
  Extract(r.body);
  btTransform bodyT = MakeTransform(r.pose.position, r.pose.rotation);
  if (!r.body.object) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &emptyShape, btVector3(1, 1, 1));
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&r.body);
    r.body.object = std::move(rb);
  }
  btRigidBody* body = r.body.rigidBody();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.body.members.size()));
  btTransform inv = bodyT.inverse();
  for (size_t i = 0; i < r.body.members.size(); ++i) {
    ColliderRec* m = r.body.members[i];
    // Children are placed relative to the body: with the body unrotated at x = 10, a shape at x =
    // 12 becomes a child at x = 2. The index stored next matches the place in members, which
    // MemberAt relies on.
    compound->addChildShape(inv * m->world, m->shape.get());
    m->child = static_cast<int>(i);
  }
  body->setCollisionShape(r.body.members.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                                 : compound.get());
  // The old compound is freed here, after the body has been given its new shape.
  r.compound = std::move(compound);
  // Only the first build takes the pose and stored velocities; later ones leave the body's motion
  // as it is.
  if (!r.built) {
    body->setWorldTransform(bodyT);
    body->setInterpolationWorldTransform(bodyT);
    body->setLinearVelocity(ToBt(PhysicsAccess::StoredVelocity(*r.rb)));
    body->setAngularVelocity(ToBt(PhysicsAccess::StoredAngular(*r.rb)));
    r.built = true;
  }
  // No valid mass equals -1, so ApplyRigidSettings also works out inertia and sweeping again.
  r.mass = -1;  // inertia follows the new shape
  ApplyRigidSettings(r);
  Insert(r.body);
  r.dirty = false;
}

void PhysicsWorld::Impl::ApplyRigidSettings(RigidRec& r) {
  Rigidbody& rb = *r.rb;
  btRigidBody* body = r.body.rigidBody();
  if (!body) return;
  float mass = rb.mass;
  // Bullet takes mass 0 to mean immovable, so zero, negative and non-finite masses count as 1.
  if (!(mass > 0) || !std::isfinite(mass)) mass = 1.f;
  bool kinematic = rb.isKinematic;
  bool massChanged = mass != r.mass || kinematic != r.kinematic;
  if (massChanged) {
    bool wasIn = r.body.inWorld;
    // Bullet sorts bodies into static and moving lists when they are added.
    if (kinematic != r.kinematic) Extract(r.body);
    if (kinematic) {
      body->setMassProps(0, btVector3(0, 0, 0));
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
      body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      btVector3 inertia(0, 0, 0);
      if (r.compound && r.compound->getNumChildShapes() > 0)
        r.compound->calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(mass, mass, mass) * 0.1f;
      body->setMassProps(mass, inertia);
      // r.kinematic still holds the previous setting here.
      if (r.kinematic) {
        // A body let go of starts still, whatever its transform was doing while held.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
      }
      body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body->forceActivationState(ACTIVE_TAG);
      body->activate(true);
    }
    body->updateInertiaTensor();
    // Fast small bodies (a thrown product) are swept so that they do not pass through a wall.
    if (r.compound && r.compound->getNumChildShapes() > 0) {
      btVector3 mn, mx;
      r.compound->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 ext = (mx - mn) * 0.5f;
      btScalar smallest = std::min({ext.x(), ext.y(), ext.z()});
      // With a smallest half extent of 0.05, sweeping starts once the body moves more than 0.05 in
      // a step, which is 2.5 m/s at steps of 0.02 s.
      body->setCcdMotionThreshold(smallest);
      body->setCcdSweptSphereRadius(smallest * 0.8f);
    }
    r.mass = mass;
    r.kinematic = kinematic;
    if (wasIn && !r.body.inWorld) Insert(r.body);
    r.gravity = !rb.useGravity;  // gravity is set below
  }
  // Without this flag Bullet would overwrite the body's gravity with the world's when the body is
  // added.
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb.useGravity && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  r.gravity = rb.useGravity;
  if (rb.drag != r.drag || rb.angularDrag != r.angularDrag) {
    auto damping = [](float d) {
      // Bullet keeps (1 - damping)^dt of the speed, so this gives a decay of exp(-drag * dt): drag
      // 1 becomes about 0.63 and leaves 37% after a second.
      return std::clamp(1.f - std::exp(-std::max(Finite(d, 0.f), 0.f)), 0.f, 1.f);
    };
    body->setDamping(damping(rb.drag), damping(rb.angularDrag));
    r.drag = rb.drag;
    r.angularDrag = rb.angularDrag;
  }
  if (rb.freezeRotation != r.freezeRotation || massChanged) {
    body->setAngularFactor(rb.freezeRotation ? 0.f : 1.f);
    // A zero factor only stops new spin; what the body already has must be cleared too.
    if (rb.freezeRotation) body->setAngularVelocity(btVector3(0, 0, 0));
    r.freezeRotation = rb.freezeRotation;
  }
}

}  // namespace cs
