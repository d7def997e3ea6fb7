#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/physics/BulletWorld.h"

namespace cs {

namespace {

// Contacts nearer than this start a collision; once begun, any contact point keeps it going,
// so a box resting on the floor does not report a new collision every time it settles.
constexpr btScalar kTouchDistance = 0.005f;

btTransform MakeTransform(Vector3 p, Quaternion q) {
  return btTransform(ToBt(q), ToBt(p));
}

bool SameTransform(const btTransform& a, const btTransform& b) {
  const btScalar eps = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(qa.dot(qb)) > 1 - eps;
}

// The ignore set's key for two colliders (by value: std::minmax would keep references).
std::pair<int, int> PairOf(const Collider& a, const Collider& b) {
  int x = a.GetInstanceID(), y = b.GetInstanceID();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

bool ShapeDiffers(const LocalShape& a, const LocalShape& b) {
  return a.type != b.type || !(a.center == b.center) || !(a.size == b.size) ||
         a.radius != b.radius || a.height != b.height || a.direction != b.direction ||
         a.mesh != b.mesh || a.convex != b.convex;
}

BodyRec::Kind KindFor(const ColliderRec& c, const Mover& m) {
  if (c.controller) return BodyRec::Controller;
  if (c.collider->isTrigger) return BodyRec::Trigger;
  if (m.rigid) return BodyRec::Rigid;
  return BodyRec::Static;
}

}  // namespace

bool BodyRec::dynamic() const {
  return kind == Rigid && rigid && !rigid->kinematic;
}

Pose WorldPose(const Transform& t) {
  constexpr int kMaxDepth = 64;
  const Transform* chain[kMaxDepth];
  int n = 0;
  for (const Transform* p = &t; p && n < kMaxDepth; p = p->parent()) chain[n++] = p;
  Pose pose;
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
    pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, c->localPosition());
    pose.rotation = pose.rotation * c->localRotation();
    pose.scale = Vector3::Scale(pose.scale, c->localScale());
  }
  pose.rotation = pose.rotation.normalized();
  return pose;
}

bool IsFinite(const Pose& p) {
  return p.position.isFinite() && p.scale.isFinite() && std::isfinite(p.rotation.x) &&
         std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w);
}

// Says once (until it is fixed) that an object stands nowhere: Bullet must never see it.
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

void DebugLines::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
  out_.Add(FromBt(from), FromBt(to),
           Color(static_cast<float>(color.x()), static_cast<float>(color.y()),
                 static_cast<float>(color.z())));
}

void DebugLines::reportErrorWarning(const char* warning) {
  Debug::LogWarningf("Physics: {}", warning);
}

// ---------------------------------------------------------------------------------------------
// The module

PhysicsWorld& PhysicsWorld::For(Runtime& rt) {
  if (PhysicsWorld* w = rt.FindModule<PhysicsWorld>()) return *w;
  return static_cast<PhysicsWorld&>(rt.AdoptModule(std::make_unique<PhysicsWorld>(rt)));
}

PhysicsWorld* PhysicsWorld::Find(Runtime& rt) {
  return rt.FindModule<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Runtime& rt) : impl_(std::make_unique<Impl>(rt)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float dt) {
  impl_->Step(dt);
}

void PhysicsWorld::OnLateFrame() {
  if (impl_->rt.renderLists().debugLines.enabled()) impl_->DrawDebug();
}

void PhysicsWorld::OnSceneUnloading() {
  impl_->unloading = true;
}
void PhysicsWorld::OnSceneLoaded() {
  impl_->unloading = false;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                           bool hitTriggers, bool tapsOnly) {
  return impl_->Raycast(ray, maxDistance, hit, layerMask, hitTriggers, tapsOnly);
}

void PhysicsWorld::SyncTransforms() {
  impl_->Sync(false);
}
bool PhysicsWorld::autoSyncTransforms() const {
  return impl_->autoSync;
}
void PhysicsWorld::SetAutoSyncTransforms(bool on) {
  impl_->autoSync = on;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Physics::kLayerCount || b < 0 || b >= Physics::kLayerCount) {
    Debug::LogErrorf("Physics.IgnoreLayerCollision: layers must be 0-31 (got {} and {})", a, b);
    return;
  }
  uint32_t* m = impl_->layerCollides;
  uint32_t before = m[a];
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  if (m[a] == before) return;
  for (auto& c : impl_->colliders)
    if (c->ownBody) impl_->Refilter(c->ownBody.get());
  for (auto& r : impl_->rigids) impl_->Refilter(&r->body);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= Physics::kLayerCount || b < 0 || b >= Physics::kLayerCount) return false;
  return !impl_->LayersMeet(a, b);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  std::pair<int, int> key = PairOf(a, b);
  bool changed =
      ignore ? impl_->ignoredPairs.insert(key).second : impl_->ignoredPairs.erase(key) > 0;
  if (!changed) return;
  for (Collider* c : {&a, &b})
    if (ColliderRec* r = Impl::RecOf(*c); r && r->body) impl_->Refilter(r->body);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return impl_->Ignored(a, b);
}

Vector3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 g) {
  if (!g.isFinite()) {
    Debug::LogError("Physics.SetGravity: the value is not finite; gravity is unchanged");
    return;
  }
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (auto& r : impl_->rigids)
    if (r->built) impl_->ApplyRigidSettings(*r);
}

int PhysicsWorld::bodyCount() const {
  impl_->Flush();
  return impl_->world.getNumCollisionObjects();
}

void PhysicsWorld::Add(Collider& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->ref = Ref<Collider>(c);
  rec->seq = impl_->nextSeq++;
  rec->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
  PhysicsAccess::Set(c, rec.get());
  if (rec->controller) {
    GameObject* go = &c.gameObject();
    if (impl_->movers.count(go)) {
      Debug::LogErrorf(
          "CharacterController on {}: the object already has a body that moves it; "
          "the controller does not carry its other colliders",
          go->path());
    } else {
      impl_->movers[go] = Mover{nullptr, rec.get(), go};
    }
  }
  impl_->colliders.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderRec* rec = Impl::RecOf(c);
  if (!rec) return;
  impl_->LoseOverlaps(*rec);
  impl_->Detach(*rec);
  if (rec->controller) {
    auto it = impl_->movers.find(&c.gameObject());
    if (it != impl_->movers.end() && it->second.controller == rec) impl_->movers.erase(it);
    for (auto& o : impl_->colliders)
      if (o->mover.controller == rec) {
        impl_->Detach(*o);
        o->mover = {};
      }
  }
  PhysicsAccess::Set(c, nullptr);
  std::erase_if(impl_->colliders, [rec](auto& p) { return p.get() == rec; });
}

void PhysicsWorld::Forget(Collider& c) {
  int id = c.GetInstanceID();
  std::vector<LostPair> mine;
  std::erase_if(impl_->lostPairs, [&](const LostPair& p) {
    if (p.idA != id && p.idB != id) return false;
    mine.push_back(p);
    return true;
  });
  for (const LostPair& p : mine) impl_->DeliverLost(p);
  std::erase_if(impl_->ignoredPairs, [id](auto& p) { return p.first == id || p.second == id; });
}

void PhysicsWorld::Add(Rigidbody& rb) {
  GameObject* go = &rb.gameObject();
  if (impl_->movers.count(go)) {
    Debug::LogErrorf(
        "Rigidbody on {}: the object already has a body that moves it; this one is "
        "ignored",
        go->path());
    return;
  }
  auto r = std::make_unique<RigidRec>();
  r->rb = &rb;
  r->ref = Ref<Rigidbody>(rb);
  r->object = go;
  r->body.kind = BodyRec::Rigid;
  r->body.rigid = r.get();
  r->body.moverObject = go;
  r->pose = WorldPose(go->transform());
  r->poseKnown = true;
  impl_->movers[go] = Mover{r.get(), nullptr, go};
  PhysicsAccess::Set(rb, r.get());
  impl_->rigids.push_back(std::move(r));
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  RigidRec* r = Impl::RecOf(rb);
  if (!r) return;
  // Its colliders go back to being static where the body left them.
  for (auto& o : impl_->colliders)
    if (o->mover.rigid == r) {
      impl_->Detach(*o);
      o->mover = {};
    }
  impl_->Extract(r->body);
  auto it = impl_->movers.find(r->object);
  if (it != impl_->movers.end() && it->second.rigid == r) impl_->movers.erase(it);
  PhysicsAccess::StoredVelocity(rb) = {};
  PhysicsAccess::StoredAngular(rb) = {};
  PhysicsAccess::Pending(rb) = {};
  PhysicsAccess::Set(rb, nullptr);
  std::erase_if(impl_->rigids, [r](auto& p) { return p.get() == r; });
}

Vector3 PhysicsWorld::VelocityOf(const Rigidbody& rb, bool angular) const {
  RigidRec* r = Impl::RecOf(rb);
  if (!r || !r->built) {
    auto& mut = const_cast<Rigidbody&>(rb);
    return angular ? PhysicsAccess::StoredAngular(mut) : PhysicsAccess::StoredVelocity(mut);
  }
  btRigidBody* body = r->body.rigidBody();
  return FromBt(angular ? body->getAngularVelocity() : body->getLinearVelocity());
}

void PhysicsWorld::SetVelocityOf(Rigidbody& rb, Vector3 v, bool angular) {
  RigidRec* r = Impl::RecOf(rb);
  if (!r || !r->built) {
    (angular ? PhysicsAccess::StoredAngular(rb) : PhysicsAccess::StoredVelocity(rb)) = v;
    return;
  }
  btRigidBody* body = r->body.rigidBody();
  if (r->kinematic) return;  // a kinematic body's velocity is how its transform moves
  if (angular)
    body->setAngularVelocity(ToBt(v));
  else
    body->setLinearVelocity(ToBt(v));
  body->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
  RigidRec* r = Impl::RecOf(rb);
  return r && r->built && !r->kinematic && !r->body.object->isActive();
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
  RigidRec* r = Impl::RecOf(rb);
  if (r && r->built) r->body.object->activate(true);
}

int PhysicsWorld::Move(CharacterController& cc, Vector3 motion) {
  return impl_->Move(cc, motion);
}

// ---------------------------------------------------------------------------------------------
// Impl: set-up and who meets whom

PhysicsWorld::Impl::Impl(Runtime& r) : rt(r) {
  for (auto& m : layerCollides) m = ~0u;
  filter.impl = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(gravity));
  // Static colliders only move when game code moves them; their boxes are updated then.
  world.setForceUpdateAllAabbs(false);
  world.setDebugDrawer(&debugLines);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& c : colliders)
    if (c->ownBody) Extract(*c->ownBody);
  for (auto& r : rigids) Extract(r->body);
}

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                         btBroadphaseProxy* p1) const {
  BodyRec* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  BodyRec* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  return a && b && impl->BodiesMeet(*a, *b);
}

bool PhysicsWorld::Impl::LayersMeet(int a, int b) const {
  return (layerCollides[a] >> b) & 1u;
}

bool PhysicsWorld::Impl::Ignored(const Collider& a, const Collider& b) const {
  if (ignoredPairs.empty()) return false;
  return ignoredPairs.count(PairOf(a, b)) > 0;
}

bool PhysicsWorld::Impl::CollidersMeet(const ColliderRec& a, const ColliderRec& b) const {
  return LayersMeet(a.layer, b.layer) && !Ignored(*a.collider, *b.collider);
}

bool PhysicsWorld::Impl::BodiesMeet(const BodyRec& a, const BodyRec& b) const {
  if (&a == &b) return false;
  if (a.moverObject && a.moverObject == b.moverObject) return false;
  // Two things that never move never start touching.
  if (!a.mobile() && !b.mobile()) return false;
  bool trigger = a.kind == BodyRec::Trigger || b.kind == BodyRec::Trigger;
  // Kinematic bodies and the player's capsule pass through static scenery (the capsule finds it
  // with its own sweeps); only dynamic bodies and triggers need contacts.
  if (!trigger && !a.dynamic() && !b.dynamic()) return false;
  if (!(a.layerBits & b.collideMask) || !(b.layerBits & a.collideMask)) return false;
  if (!ignoredPairs.empty()) {
    for (ColliderRec* ca : a.members)
      for (ColliderRec* cb : b.members)
        if (!Ignored(*ca->collider, *cb->collider)) return true;
    return a.members.empty() || b.members.empty();
  }
  return true;
}

void PhysicsWorld::Impl::UpdateFilterBits(BodyRec& b) const {
  b.layerBits = 0;
  b.collideMask = 0;
  for (ColliderRec* c : b.members) {
    b.layerBits |= 1u << c->layer;
    b.collideMask |= layerCollides[c->layer];
  }
  if (b.members.empty() && b.rigid) {
    int l = std::clamp(b.rigid->object->layer(), 0, Physics::kLayerCount - 1);
    b.layerBits = 1u << l;
    b.collideMask = layerCollides[l];
  }
}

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

void PhysicsWorld::Impl::Refilter(BodyRec* b) {
  if (b) b->refilter = true;
}

// ---------------------------------------------------------------------------------------------
// Scene to simulation

Mover PhysicsWorld::Impl::FindMover(const GameObject& go) const {
  if (movers.empty()) return {};
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    auto it = movers.find(&t->gameObject());
    if (it != movers.end()) return it->second;
  }
  return {};
}

btTransform PhysicsWorld::Impl::ShapeWorld(const ColliderRec& c) const {
  Vector3 offset = c.pose.rotation * Vector3::Scale(c.built.center, c.pose.scale);
  if (c.controller) offset = Vector3::Scale(c.built.center, c.pose.scale);
  // The player's capsule stays upright whichever way the player faces.
  Quaternion rot = c.controller ? Quaternion::identity() : c.pose.rotation;
  return MakeTransform(c.pose.position + offset, rot);
}

void PhysicsWorld::Impl::BuildShape(ColliderRec& c, Vector3 scale) {
  LocalShape s = c.collider->localShape();
  Vector3 k = Abs(scale);
  const float kMin = 0.0005f;
  bool convex = s.convex || (c.mover.rigid && !c.collider->isTrigger && !c.controller);
  c.shape.reset();
  c.meshArray.reset();
  c.meshVertices.clear();
  c.meshIndices.clear();
  c.mesh.reset();
  switch (s.type) {
    case ColliderShape::Box: {
      Vector3 half = Vector3::Scale(Abs(s.size), k) * 0.5f;
      half = {std::max(Finite(half.x, kMin), kMin), std::max(Finite(half.y, kMin), kMin),
              std::max(Finite(half.z, kMin), kMin)};
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps a margin inside the box; a thin shelf needs a thinner one.
      float smallest = std::min({half.x, half.y, half.z});
      box->setMargin(std::min(0.04f, smallest * 0.5f));
      c.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere: {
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
        c.shape = std::make_unique<btEmptyShape>();
        break;
      }
      const auto& verts = c.mesh->vertices;
      if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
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
  if (c.body) {
    Extract(*c.body);
    if (c.body->kind == BodyRec::Rigid) c.body->rigid->dirty = true;  // its compound is rebuilt
  }
  // The old shape and its triangles go at the end, once nothing points at them.
  std::unique_ptr<btCollisionShape> old = std::move(c.shape);
  auto oldArray = std::move(c.meshArray);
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
      b->moverObject = c.mover ? c.mover.object : nullptr;
      int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  (b->moverObject ? btCollisionObject::CF_KINEMATIC_OBJECT
                                  : btCollisionObject::CF_STATIC_OBJECT);
      b->object->setCollisionFlags(flags);
      // Kept awake so that what rests inside keeps reporting that it stays.
      b->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
      b->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      b->object->setActivationState(ISLAND_SLEEPING);
    }
  }
  b->object->setWorldTransform(c.world);
  b->object->setUserPointer(b.get());
  c.ownBody = std::move(b);
  c.body = c.ownBody.get();
  Insert(*c.body);
}

void PhysicsWorld::Impl::Attach(ColliderRec& c) {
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
  if (!c.body) return;
  if (c.body->kind == BodyRec::Rigid) {
    BodyRec& b = *c.body;
    // The compound still points at this shape; take the body out until it is rebuilt.
    Extract(b);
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
    compound->addChildShape(inv * m->world, m->shape.get());
    m->child = static_cast<int>(i);
  }
  body->setCollisionShape(r.body.members.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                                 : compound.get());
  r.compound = std::move(compound);
  if (!r.built) {
    body->setWorldTransform(bodyT);
    body->setInterpolationWorldTransform(bodyT);
    body->setLinearVelocity(ToBt(PhysicsAccess::StoredVelocity(*r.rb)));
    body->setAngularVelocity(ToBt(PhysicsAccess::StoredAngular(*r.rb)));
    r.built = true;
  }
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
      body->setCcdMotionThreshold(smallest);
      body->setCcdSweptSphereRadius(smallest * 0.8f);
    }
    r.mass = mass;
    r.kinematic = kinematic;
    if (wasIn && !r.body.inWorld) Insert(r.body);
    r.gravity = !rb.useGravity;  // gravity is set below
  }
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb.useGravity && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  r.gravity = rb.useGravity;
  if (rb.drag != r.drag || rb.angularDrag != r.angularDrag) {
    auto damping = [](float d) {
      return std::clamp(1.f - std::exp(-std::max(Finite(d, 0.f), 0.f)), 0.f, 1.f);
    };
    body->setDamping(damping(rb.drag), damping(rb.angularDrag));
    r.drag = rb.drag;
    r.angularDrag = rb.angularDrag;
  }
  if (rb.freezeRotation != r.freezeRotation || massChanged) {
    body->setAngularFactor(rb.freezeRotation ? 0.f : 1.f);
    if (rb.freezeRotation) body->setAngularVelocity(btVector3(0, 0, 0));
    r.freezeRotation = rb.freezeRotation;
  }
}

void PhysicsWorld::Impl::TeleportRigid(RigidRec& r, const btTransform& t) {
  btRigidBody* body = r.body.rigidBody();
  body->setWorldTransform(t);
  body->setInterpolationWorldTransform(t);
  body->activate(true);
  if (r.body.inWorld) world.updateSingleAabb(body);
}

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

void PhysicsWorld::Impl::Flush() {
  // Index loop: attaching never adds or removes records.
  for (auto& c : colliders)
    if (!c->body) {
      c->mover = FindMover(c->collider->gameObject());
      Attach(*c);
    }
  for (auto& r : rigids)
    if (r->dirty) RebuildRigid(*r);
  for (auto& c : colliders)
    if (c->ownBody && c->ownBody->refilter) {
      c->ownBody->refilter = false;
      if (c->ownBody->inWorld) {
        Extract(*c->ownBody);
        Insert(*c->ownBody);
      }
    }
  for (auto& r : rigids)
    if (r->body.refilter) {
      r->body.refilter = false;
      if (r->body.inWorld) {
        Extract(r->body);
        Insert(r->body);
      }
    }
}

void PhysicsWorld::Impl::SyncRigid(RigidRec& r, bool fullStep) {
  if (!r.built || !r.body.object) return;
  btRigidBody* body = r.body.rigidBody();
  Rigidbody& rb = *r.rb;
  Rigidbody::Pending& pending = PhysicsAccess::Pending(rb);
  if (fullStep) ApplyRigidSettings(r);
  Pose p = WorldPose(r.object->transform());
  if (Unplaceable(r.warnedNotFinite, p, *r.object, "Rigidbody")) return;
  if (r.kinematic) {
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
    if (pending.force.sqrMagnitude() > 0) {
      body->applyCentralForce(ToBt(pending.force));
      push = true;
    }
    if (pending.torque.sqrMagnitude() > 0) {
      body->applyTorque(ToBt(pending.torque));
      push = true;
    }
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
  pending.force = pending.torque = pending.deltaV = pending.torqueImpulse = {};
  r.velocityBeforeStep = body->getLinearVelocity();
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& c) {
  GameObject& go = c.collider->gameObject();
  Pose p = WorldPose(go.transform());
  if (c.body && Unplaceable(c.warnedNotFinite, p, go, "Collider")) return;
  {
    Mover m = FindMover(go);
    BodyRec::Kind kind = KindFor(c, m);
    GameObject* moverObject = kind == BodyRec::Trigger && m ? m.object : nullptr;
    bool rehome = !c.body || c.body->kind != kind || !(m == c.mover) ||
                  (kind == BodyRec::Trigger && c.body->moverObject != moverObject);
    int layer = go.layer();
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
      btTransform local = MakeTransform(r->pose.position, r->pose.rotation).inverse() * c.world;
      if (!SameTransform(local, r->compound->getChildTransform(c.child))) {
        r->compound->updateChildTransform(c.child, local, true);
        if (r->body.inWorld) world.updateSingleAabb(r->body.object.get());
      }
      break;
    }
  }
}

void PhysicsWorld::Impl::Sync(bool fullStep) {
  Flush();
  for (auto& r : rigids) SyncRigid(*r, fullStep);
  // A collider may change bodies here, but none is added or removed.
  for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
  Flush();
}

// ---------------------------------------------------------------------------------------------
// Simulation to scene

void PhysicsWorld::Impl::Step(float dt) {
  if (colliders.empty() && rigids.empty() && triggerPairs.empty() && lostPairs.empty()) return;
  Sync(true);
  world.stepSimulation(dt, 0, dt);
  WriteBack();
  Report();
}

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
    if (!body->isActive()) continue;
    const btTransform& w = body->getWorldTransform();
    Vector3 p = FromBt(w.getOrigin());
    Quaternion q = FromBt(w.getRotation());
    if (!p.isFinite()) continue;
    t.SetPosition(p);
    t.SetRotation(q);
    r->pose = WorldPose(t);
  }
}

void PhysicsWorld::Impl::LoseOverlaps(ColliderRec& c) {
  for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
    if (it->first.a != c.seq && it->first.b != c.seq) {
      ++it;
      continue;
    }
    if (!unloading) {
      const TriggerPair& p = it->second;
      lostPairs.push_back({p.a->seq, p.b->seq, p.a->ref, p.b->ref, p.a->owner, p.b->owner,
                           p.a->collider->GetInstanceID(), p.b->collider->GetInstanceID()});
    }
    it = triggerPairs.erase(it);
  }
  std::erase_if(contactPairs,
                [&](const auto& kv) { return kv.first.a == c.seq || kv.first.b == c.seq; });
}

namespace {

// Runs a callback on every component of an active receiver.
template <class F>
void Tell(Runtime& rt, const Ref<GameObject>& receiver, const char* step, F&& call) {
  GameObject* go = receiver.get();
  if (!go || !go->activeInHierarchy()) return;
  std::vector<Ref<Component>> comps;
  comps.reserve(go->components().size());
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& c : comps)
    if (Component* comp = c.get(); comp && comp->gameObject().activeInHierarchy())
      rt.Guard(*comp, step, [&] { call(*comp); });
}

}  // namespace

void PhysicsWorld::Impl::DeliverLost(const LostPair& p) {
  if (Collider* b = p.b.get())
    Tell(rt, p.ownerA, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*b); });
  if (Collider* a = p.a.get())
    Tell(rt, p.ownerB, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*a); });
}

void PhysicsWorld::Impl::Report() {
  std::map<PairKey, TriggerPair> nowTriggers;
  std::map<PairKey, ContactPair> nowContacts;
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    BodyRec* A = BodyOf(m->getBody0());
    BodyRec* B = BodyOf(m->getBody1());
    if (!A || !B) continue;
    bool trigger = A->kind == BodyRec::Trigger || B->kind == BodyRec::Trigger;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRec* ca = A->MemberAt(pt.m_index0);
      ColliderRec* cb = B->MemberAt(pt.m_index1);
      if (!ca || !cb || ca == cb || !CollidersMeet(*ca, *cb)) continue;
      PairKey key{std::min(ca->seq, cb->seq), std::max(ca->seq, cb->seq)};
      btScalar d = pt.getDistance();
      if (trigger) {
        if (d > 0 && !triggerPairs.count(key)) continue;
        // The trigger (or the earlier of two triggers) is told first.
        bool swap = !ca->trigger || (cb->trigger && cb->seq < ca->seq);
        nowTriggers.emplace(key, swap ? TriggerPair{cb, ca} : TriggerPair{ca, cb});
        continue;
      }
      if (d > kTouchDistance && !contactPairs.count(key)) continue;
      ContactPair cp{ca, cb, pt.getPositionWorldOnB(), pt.m_normalWorldOnB, d};
      auto [it, fresh] = nowContacts.try_emplace(key, cp);
      if (!fresh && d < it->second.distance) {
        if (it->second.a != ca) {
          cp = ContactPair{cb, ca, pt.getPositionWorldOnA(), -pt.m_normalWorldOnB, d};
        }
        it->second = cp;
      }
    }
  }

  // Everything to tell, made safe against callbacks that remove colliders.
  struct Told {
    uint64_t seqA, seqB;
    LostPair pair;
  };
  std::vector<Told> enters, stays, exits;
  auto lost = [](const TriggerPair& p) {
    return LostPair{p.a->seq,
                    p.b->seq,
                    p.a->ref,
                    p.b->ref,
                    p.a->owner,
                    p.b->owner,
                    p.a->collider->GetInstanceID(),
                    p.b->collider->GetInstanceID()};
  };
  for (auto& [key, p] : nowTriggers)
    (triggerPairs.count(key) ? stays : enters).push_back({p.a->seq, p.b->seq, lost(p)});
  for (auto& [key, p] : triggerPairs)
    if (!nowTriggers.count(key)) exits.push_back({p.a->seq, p.b->seq, lost(p)});
  for (LostPair& p : lostPairs) exits.push_back({p.seqA, p.seqB, p});
  lostPairs.clear();

  struct Hit {
    uint64_t seqA, seqB;
    Ref<Collider> a, b;
    Ref<GameObject> ownerA, ownerB;
    Collision toA, toB;
  };
  std::vector<Hit> hits;
  auto velocityOf = [](const ColliderRec& c) {
    if (!c.body || c.body->kind != BodyRec::Rigid) return Vector3{};
    RigidRec* r = c.body->rigid;
    return r->kinematic ? FromBt(r->body.rigidBody()->getLinearVelocity())
                        : FromBt(r->velocityBeforeStep);
  };
  for (auto& [key, p] : nowContacts) {
    if (contactPairs.count(key)) continue;
    Hit h{p.a->seq, p.b->seq, p.a->ref, p.b->ref, p.a->owner, p.b->owner, {}, {}};
    Vector3 point = FromBt(p.point), n = FromBt(p.normalOnB).normalized();
    Vector3 va = velocityOf(*p.a), vb = velocityOf(*p.b);
    h.toA = Collision{p.b->collider, p.b->owner.get(), point, n, vb - va};
    h.toB = Collision{p.a->collider, p.a->owner.get(), point, -n, va - vb};
    if (h.seqA > h.seqB) {
      std::swap(h.seqA, h.seqB);
      std::swap(h.a, h.b);
      std::swap(h.ownerA, h.ownerB);
      std::swap(h.toA, h.toB);
    }
    hits.push_back(std::move(h));
  }
  triggerPairs = std::move(nowTriggers);
  contactPairs = std::move(nowContacts);

  auto order = [](const auto& x, const auto& y) {
    return std::tie(x.seqA, x.seqB) < std::tie(y.seqA, y.seqB);
  };
  std::sort(enters.begin(), enters.end(), order);
  std::sort(stays.begin(), stays.end(), order);
  std::sort(exits.begin(), exits.end(), order);
  std::sort(hits.begin(), hits.end(), order);

  for (auto& t : enters) {
    if (Collider* b = t.pair.b.get())
      Tell(rt, t.pair.ownerA, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*b); });
    if (Collider* a = t.pair.a.get())
      Tell(rt, t.pair.ownerB, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*a); });
  }
  for (auto& t : stays) {
    if (Collider* b = t.pair.b.get())
      Tell(rt, t.pair.ownerA, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(*b); });
    if (Collider* a = t.pair.a.get())
      Tell(rt, t.pair.ownerB, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(*a); });
  }
  for (auto& t : exits) DeliverLost(t.pair);
  for (auto& h : hits) {
    if (h.b) {
      h.toA.collider = h.b.get();
      h.toA.gameObject = h.ownerB.get();
      Tell(rt, h.ownerA, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(h.toA); });
    }
    if (h.a) {
      h.toB.collider = h.a.get();
      h.toB.gameObject = h.ownerA.get();
      Tell(rt, h.ownerB, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(h.toB); });
    }
  }
}

}  // namespace cs
