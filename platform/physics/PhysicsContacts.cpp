// The step's callbacks: which trigger overlaps began, went on or ended and which solid contacts
// began, told to both sides in the order Physics.h gives.
#include <algorithm>
#include <array>

#include "platform/physics/BulletWorld.h"

namespace cs {

namespace {

// Contacts nearer than this start a collision; once begun, any contact point keeps it going,
// so a box resting on the floor does not report a new collision every time it settles.
constexpr btScalar kTouchDistance = 0.005f;

// Runs a callback on every component of an active receiver.
template <class F>
void Tell(Runtime& rt, const Ref<GameObject>& receiver, const char* step, F&& call) {
  GameObject* go = receiver.get();
  if (!go || !go->activeInHierarchy()) return;
  // The components as they were before the first callback, which may add or remove some. While
  // the hold lasts none is freed, so a plain pointer and its isAlive() do what a handle would;
  // an object of the usual few components keeps them on the stack, as this runs for every
  // overlap every step.
  Runtime::CompactHold hold(rt);
  constexpr size_t kOnStack = 16;
  const size_t n = go->components().size();
  std::array<Component*, kOnStack> few;
  std::vector<Component*> many;
  if (n > kOnStack) many.resize(n);
  Component** comps = n > kOnStack ? many.data() : few.data();
  for (size_t i = 0; i < n; ++i) comps[i] = go->components()[i].get();
  for (size_t i = 0; i < n; ++i)
    if (Component* comp = comps[i]; comp->isAlive() && comp->gameObject().activeInHierarchy())
      rt.Guard(*comp, step, [&] { call(*comp); });
}

// Tells each side of a trigger overlap about the other, the trigger's side first.
void TellBothSides(Runtime& rt, const LostPair& p, const char* step,
                   void (Component::*callback)(Collider&)) {
  // Each half looks up its collider afresh. If the first side's callback destroys collider a, the
  // second side is not told, since there is nothing left to pass to it.
  if (Collider* b = p.b.get()) Tell(rt, p.ownerA, step, [&](Component& c) { (c.*callback)(*b); });
  if (Collider* a = p.a.get()) Tell(rt, p.ownerB, step, [&](Component& c) { (c.*callback)(*a); });
}

// What an overlap's callbacks need, kept by handle so that a callback may remove colliders.
LostPair Kept(const TriggerPair& p) {
  return LostPair{p.a->seq,
                  p.b->seq,
                  p.a->ref,
                  p.b->ref,
                  p.a->owner,
                  p.b->owner,
                  p.a->collider->GetInstanceID(),
                  p.b->collider->GetInstanceID()};
}

// A collider without a rigid body counts as standing still. For a dynamic body the value SyncRigid
// saved is used, because by the time contacts are reported the solver has already changed the live
// velocity.
Vector3 VelocityBeforeStep(const ColliderRec& c) {
  if (!c.body || c.body->kind != BodyRec::Rigid) return Vector3{};
  RigidRec* r = c.body->rigid;
  return r->kinematic ? FromBt(r->body.rigidBody()->getLinearVelocity())
                      : FromBt(r->velocityBeforeStep);
}

}  // namespace

// Must run while the collider's record is still alive, since the remembered pairs hold plain
// pointers that Kept reads. Each overlap it was part of becomes a queued exit, except while
// unloading, when the pairs are just dropped.
void PhysicsWorld::Impl::LoseOverlaps(ColliderRec& c) {
  for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
    if (it->first.a != c.seq && it->first.b != c.seq) {
      ++it;
      continue;
    }
    if (!unloading) lostPairs.push_back(Kept(it->second));
    it = triggerPairs.erase(it);
  }
  // Solid contacts have no exit callback, so they are simply forgotten. If the collider touches
  // the same partner again, that counts as a new collision.
  std::erase_if(contactPairs,
                [&](const auto& kv) { return kv.first.a == c.seq || kv.first.b == c.seq; });
}

void PhysicsWorld::Impl::DeliverLost(const LostPair& p) {
  TellBothSides(rt, p, "OnTriggerExit", &Component::OnTriggerExit);
}

// Reads Bullet's manifolds into one entry per collider pair. It looks at the remembered pairs to
// decide whether a distance still counts but leaves them unchanged; Report replaces them
// afterwards.
void PhysicsWorld::Impl::CollectTouches(std::map<PairKey, TriggerPair>& nowTriggers,
                                        std::map<PairKey, ContactPair>& nowContacts) const {
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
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
      // The broadphase filter lets two bodies through if any of their colliders may meet, so the
      // layer and ignore rules are asked again for these two.
      if (!ca || !cb || ca == cb || !CollidersMeet(*ca, *cb)) continue;
      // The lower number goes first, so colliders 7 and 3 give {3, 7} whichever way round Bullet
      // lists them.
      PairKey key{std::min(ca->seq, cb->seq), std::max(ca->seq, cb->seq)};
      btScalar d = pt.getDistance();
      if (trigger) {
        if (d > 0 && !triggerPairs.count(key)) continue;
        // The trigger (or the earlier of two triggers) is told first.
        bool swap = !ca->trigger || (cb->trigger && cb->seq < ca->seq);
        nowTriggers.emplace(key, swap ? TriggerPair{cb, ca} : TriggerPair{ca, cb});
        continue;
      }
      // At a distance of 0.01 a new pair is passed over, while a pair already in contactPairs is
      // kept.
      if (d > kTouchDistance && !contactPairs.count(key)) continue;
      ContactPair cp{ca, cb, pt.getPositionWorldOnB(), pt.m_normalWorldOnB, d};
      auto [it, fresh] = nowContacts.try_emplace(key, cp);
      // The deepest point stands for the pair: one at -0.01 replaces one at 0.002.
      if (!fresh && d < it->second.distance) {
        // Another manifold may list the same two colliders the other way round. The entry keeps
        // its first order, so the normal is turned and the point is taken from the other surface.
        if (it->second.a != ca) {
          cp = ContactPair{cb, ca, pt.getPositionWorldOnA(), -pt.m_normalWorldOnB, d};
        }
        it->second = cp;
      }
    }
  }
}

// Works in two halves: first everything is collected, sorted and copied into handles and the
// remembered pairs are replaced, then game code is called. A callback that removes a collider
// therefore meets the new maps, and LoseOverlaps queues its exits without disturbing the lists
// being told.
void PhysicsWorld::Impl::Report() {
  std::map<PairKey, TriggerPair> nowTriggers;
  std::map<PairKey, ContactPair> nowContacts;
  CollectTouches(nowTriggers, nowContacts);

  // Everything to tell, made safe against callbacks that remove colliders.
  struct Told {
    uint64_t seqA, seqB;
    LostPair pair;
  };
  std::vector<Told> enters, stays, exits;
  for (auto& [key, p] : nowTriggers)
    (triggerPairs.count(key) ? stays : enters).push_back({p.a->seq, p.b->seq, Kept(p)});
  for (auto& [key, p] : triggerPairs)
    if (!nowTriggers.count(key)) exits.push_back({p.a->seq, p.b->seq, Kept(p)});
  for (LostPair& p : lostPairs) exits.push_back({p.seqA, p.seqB, p});
  // Emptied before any callback runs, so exits queued by the callbacks below are not wiped.
  lostPairs.clear();

  struct Hit {
    uint64_t seqA, seqB;
    Ref<Collider> a, b;
    Ref<GameObject> ownerA, ownerB;
    Collision toA, toB;
  };
  std::vector<Hit> hits;
  for (auto& [key, p] : nowContacts) {
    if (contactPairs.count(key)) continue;
    Hit h{p.a->seq, p.b->seq, p.a->ref, p.b->ref, p.a->owner, p.b->owner, {}, {}};
    Vector3 point = FromBt(p.point), n = FromBt(p.normalOnB).normalized();
    Vector3 va = VelocityBeforeStep(*p.a), vb = VelocityBeforeStep(*p.b);
    // Each side gets the other's velocity minus its own. If A falls at (0, -3, 0) onto a still B,
    // A is told (0, 3, 0) and B (0, -3, 0). The normal points towards the side that is told.
    h.toA = Collision{p.b->collider, p.b->owner.get(), point, n, vb - va};
    h.toB = Collision{p.a->collider, p.a->owner.get(), point, -n, va - vb};
    // The earlier collider is told first. Both messages swap along with the owners, so each still
    // reaches the side it was written for.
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

  // Sorting by sequence number makes the order independent of Bullet's manifold order. For trigger
  // pairs seqA is the side told first, not necessarily the lower number.
  auto order = [](const auto& x, const auto& y) {
    return std::tie(x.seqA, x.seqB) < std::tie(y.seqA, y.seqB);
  };
  std::sort(enters.begin(), enters.end(), order);
  std::sort(stays.begin(), stays.end(), order);
  std::sort(exits.begin(), exits.end(), order);
  std::sort(hits.begin(), hits.end(), order);

  for (auto& t : enters) TellBothSides(rt, t.pair, "OnTriggerEnter", &Component::OnTriggerEnter);
  for (auto& t : stays) TellBothSides(rt, t.pair, "OnTriggerStay", &Component::OnTriggerStay);
  for (auto& t : exits) DeliverLost(t.pair);
  for (auto& h : hits) {
    // The plain pointers in the message may have died in an earlier callback, so they are filled
    // again from the handles; if the other collider is gone, this half is skipped.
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
