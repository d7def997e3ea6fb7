// The physics world as the components and Physics see it: the records of colliders and rigid
// bodies, and each fixed step. The step's parts live beside this file: building Bullet bodies
// (PhysicsBodies.cpp), reading the scene and writing moved bodies back (PhysicsSync.cpp), who
// meets whom (PhysicsFilters.cpp), the trigger and collision callbacks (PhysicsContacts.cpp) and
// the queries (PhysicsQueries.cpp).
#include "platform/log/Debug.h"
#include "platform/physics/BulletWorld.h"

namespace cs {

// ---------------------------------------------------------------------------------------------
// The module

PhysicsWorld& PhysicsWorld::For(Runtime& rt) {
  // Creates the world on first use, and the runtime then owns it. Find never creates one, so its
  // callers must handle null.
  if (PhysicsWorld* w = rt.FindModule<PhysicsWorld>()) return *w;
  return static_cast<PhysicsWorld&>(rt.AdoptModule(std::make_unique<PhysicsWorld>(rt)));
}

PhysicsWorld* PhysicsWorld::Find(Runtime& rt) {
  return rt.FindModule<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Runtime& rt) : impl_(std::make_unique<Impl>(rt)) {}
// Defined here and not in the class because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float dt) {
  impl_->Step(dt);
}

void PhysicsWorld::OnLateFrame() {
  if (impl_->rt.renderLists().debugLines.enabled()) impl_->DrawDebug();
}

void PhysicsWorld::OnSceneUnloading() {
  // While this is set LoseOverlaps drops pairs without queueing their exits, so colliders that go
  // with the scene cause no OnTriggerExit. OnSceneLoaded must clear it, or later removals would
  // stay silent too.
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
  // Poses, shapes and layers only: forces and pending targets are kept for the next step.
  impl_->Sync(false);
}
bool PhysicsWorld::autoSyncTransforms() const {
  return impl_->autoSync;
}
void PhysicsWorld::SetAutoSyncTransforms(bool on) {
  impl_->autoSync = on;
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
  // Bullet stores gravity in each rigid body and the world's setter passes it on only to active
  // ones, so the settings of built bodies are applied again.
  for (auto& r : impl_->rigids)
    if (r->built) impl_->ApplyRigidSettings(*r);
}

int PhysicsWorld::bodyCount() const {
  // Colliders added since the last step have no body until a Flush, so the count would miss them.
  impl_->Flush();
  return impl_->world.getNumCollisionObjects();
}

// Only makes the record; the Bullet body follows at the next Flush. The component and the movers
// table hold plain pointers to the record, which is why it is allocated on its own and not stored
// in the vector by value.
void PhysicsWorld::Add(Collider& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->transform = &c.transform();
  rec->ref = Ref<Collider>(c);
  // Grows with each collider added. Pair keys and the order of Report's callbacks are built on it.
  rec->seq = impl_->nextSeq++;
  rec->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
  PhysicsAccess::Set(c, rec.get());
  if (rec->controller) {
    GameObject* go = &c.gameObject();
    // An object has at most one mover. If a Rigidbody came first, the controller still gets its
    // record but not the place in the table.
    if (impl_->movers.count(go)) {
      Debug::LogErrorf(
          "CharacterController on {}: the object already has a body that moves it; "
          "the controller does not carry its other colliders",
          go->path());
    } else {
      impl_->movers[go] = Mover{nullptr, rec.get(), go};
      // Makes SyncCollider look up movers again, since colliders below this object may now belong
      // to it.
      ++impl_->moversVersion;
    }
  }
  impl_->colliders.push_back(std::move(rec));
  impl_->unflushed = true;
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderRec* rec = Impl::RecOf(c);
  if (!rec) return;
  // Must come first: the exits are built from this record, which the last line frees. They wait in
  // lostPairs until Forget or the next Report delivers them.
  impl_->LoseOverlaps(*rec);
  impl_->Detach(*rec);
  if (rec->controller) {
    auto it = impl_->movers.find(&c.gameObject());
    if (it != impl_->movers.end() && it->second.controller == rec) {
      impl_->movers.erase(it);
      ++impl_->moversVersion;
    }
    // Colliders carried by the controller still point to its record. They are left without a body
    // and attached anew by the next Flush or Sync.
    for (auto& o : impl_->colliders)
      if (o->mover.controller == rec) {
        impl_->Detach(*o);
        o->mover = {};
      }
  }
  PhysicsAccess::Set(c, nullptr);
  std::erase_if(impl_->colliders, [rec](auto& p) { return p.get() == rec; });
}

// Delivers the exits still owed for this collider at once, while it can still be named to the
// other side. Matching is by instance ID, as the record may be gone. The pairs are moved out of
// lostPairs before the first callback, because a callback may remove colliders and so add to that
// list.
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
  // Starts from the current pose, so the first SyncRigid teleports the body only if game code
  // moved it in between.
  r->pose = WorldPose(go->transform());
  r->poseKnown = true;
  impl_->movers[go] = Mover{r.get(), nullptr, go};
  ++impl_->moversVersion;
  PhysicsAccess::Set(rb, r.get());
  impl_->rigids.push_back(std::move(r));
  impl_->unflushed = true;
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
  // Bullet's world keeps a plain pointer to the body, so it must be taken out before the record is
  // freed.
  impl_->Extract(r->body);
  auto it = impl_->movers.find(r->object);
  if (it != impl_->movers.end() && it->second.rigid == r) {
    impl_->movers.erase(it);
    ++impl_->moversVersion;
  }
  // Wiped so that this component starts at rest, with no old pushes, if it is added again.
  PhysicsAccess::StoredVelocity(rb) = {};
  PhysicsAccess::StoredAngular(rb) = {};
  PhysicsAccess::Pending(rb) = {};
  PhysicsAccess::Set(rb, nullptr);
  std::erase_if(impl_->rigids, [r](auto& p) { return p.get() == r; });
}

// Before the body is built the answer is the value SetVelocityOf stored. The const_cast is there
// only to reach the accessors; nothing is written.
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
  // Setting a velocity doesn't wake a sleeping body in Bullet, and asleep it would not move.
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
// Impl: set-up and the step

PhysicsWorld::Impl::Impl(Runtime& r) : rt(r) {
  // One row per layer and one bit per other layer, all set, so at first each layer meets each.
  // Ignoring layers 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
  for (auto& m : layerCollides) m = ~0u;
  filter.impl = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(gravity));
  // Static colliders only move when game code moves them; their boxes are updated then.
  world.setForceUpdateAllAabbs(false);
  world.setDebugDrawer(&debugLines);
}

// The records own the bodies and the world only points to them, so they are taken out while both
// still exist.
PhysicsWorld::Impl::~Impl() {
  for (auto& c : colliders)
    if (c->ownBody) Extract(*c->ownBody);
  for (auto& r : rigids) Extract(r->body);
}

// One fixed step, in the order Physics.h gives.
void PhysicsWorld::Impl::Step(float dt) {
  // The two pair lists count as work: after the last collider is removed its OnTriggerExit may
  // still be waiting in lostPairs for Report.
  if (colliders.empty() && rigids.empty() && triggerPairs.empty() && lostPairs.empty()) return;
  Sync(true);
  // With 0 substeps Bullet advances by exactly dt in one go, without its own clock or
  // interpolation; a dt of 0.02 is one step of 0.02.
  world.stepSimulation(dt, 0, dt);
  // Comes before Report so that callbacks find the transforms where the step left the bodies.
  WriteBack();
  Report();
}

}  // namespace cs
