// Who meets whom: the layer collision matrix, collider pairs that ignore each other, and the
// broadphase filter that keeps Bullet from pairing bodies that never need contacts.
#include <algorithm>

#include "platform/log/Debug.h"
#include "platform/physics/BulletWorld.h"

namespace cs {

namespace {

// The ignore set's key for two colliders (by value: std::minmax would keep references).
std::pair<int, int> PairOf(const Collider& a, const Collider& b) {
  int x = a.GetInstanceID(), y = b.GetInstanceID();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

bool AreLayers(int a, int b) {
  return a >= 0 && a < Physics::kLayerCount && b >= 0 && b < Physics::kLayerCount;
}

}  // namespace

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!AreLayers(a, b)) {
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
  if (!AreLayers(a, b)) return false;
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
  // A rigid body whose colliders are all triggers (each its own body) has no shape to touch with.
  if (a.members.empty() || b.members.empty()) return false;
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

void PhysicsWorld::Impl::Refilter(BodyRec* b) {
  if (!b) return;
  b->refilter = true;
  unflushed = true;
}

}  // namespace cs
