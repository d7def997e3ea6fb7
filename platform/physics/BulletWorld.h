#pragma once
// Inside of PhysicsWorld: the Bullet objects and the records that tie them to the scene's
// components. Only platform/physics sources include this; game code never sees Bullet.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cs {

// World pose of a transform, composed the same way every time so that two reads of an unmoved
// object compare equal.
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  bool operator==(const Pose&) const = default;
};
Pose WorldPose(const Transform& t);
// The world pose worked out last for a transform, kept until it or a parent changes.
struct PoseCache {
  uint64_t stamp = 0;
  Pose pose;
  const Pose& Of(const Transform& t) { return Of(t, t.chainStamp()); }
  // With the transform's chain stamp already read.
  const Pose& Of(const Transform& t, uint64_t now) {
    if (now != stamp) {
      pose = WorldPose(t);
      stamp = now;
    }
    return pose;
  }
};
bool IsFinite(const Pose& p);
// Says once (until it is fixed) that an object stands nowhere: Bullet must never see it.
bool Unplaceable(bool& warned, const Pose& p, const GameObject& go, const char* what);

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
          static_cast<float>(q.w())};
}
inline btTransform MakeTransform(Vector3 p, Quaternion q) {
  return btTransform(ToBt(q), ToBt(p));
}
inline bool ShapeDiffers(const LocalShape& a, const LocalShape& b) {
  return a.type != b.type || !(a.center == b.center) || !(a.size == b.size) ||
         a.radius != b.radius || a.height != b.height || a.direction != b.direction ||
         a.mesh != b.mesh || a.convex != b.convex;
}

struct BodyRec;
struct RigidRec;

// Something that carries the colliders below it: a Rigidbody or a CharacterController.
struct Mover {
  RigidRec* rigid = nullptr;
  struct ColliderRec* controller = nullptr;
  GameObject* object = nullptr;
  explicit operator bool() const { return object != nullptr; }
  bool operator==(const Mover&) const = default;
};

// One enabled collider on an active object.
struct ColliderRec {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // its object's, for the whole of its life
  Ref<Collider> ref;
  uint64_t seq = 0;  // order of enabling; sorts the callbacks
  bool controller = false;

  // Where it sits in the simulation.
  BodyRec* body = nullptr;
  int child = -1;  // index in a rigid body's compound
  Mover mover;     // the body or controller it moves with
  Ref<GameObject> owner;

  // The shape as built, to notice changes.
  LocalShape built;
  Vector3 builtScale{1, 1, 1};
  bool builtConvex = false;
  std::shared_ptr<const MeshData> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;

  Pose pose;  // the object's pose last read
  PoseCache worldPose;
  uint64_t moverStamp = 0, moverVersion = 0;
  Mover moverFound;   // FindMover's answer at those
  btTransform world;  // the shape's pose in the world
  bool poseKnown = false;
  bool warnedNotFinite = false;
  int layer = 0;
  bool trigger = false;
  bool tappable = false;

  std::unique_ptr<BodyRec> ownBody;  // static, trigger and controller bodies
};

struct BodyRec {
  enum Kind { Static, Trigger, Rigid, Controller };
  Kind kind = Static;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Rigid and Controller
  std::vector<ColliderRec*> members;          // one, except for Rigid
  RigidRec* rigid = nullptr;                  // Rigid: its record
  GameObject* moverObject = nullptr;          // bodies of one mover never meet
  bool inWorld = false;
  bool refilter = false;  // its pairs must be made again (layers or ignored pairs changed)
  uint32_t layerBits = 1;
  uint32_t collideMask = ~0u;

  btRigidBody* rigidBody() const { return btRigidBody::upcast(object.get()); }
  bool dynamic() const;
  bool mobile() const { return moverObject != nullptr; }
  ColliderRec* MemberAt(int index) const {
    if (members.empty()) return nullptr;
    if (kind == Rigid && index >= 0 && index < static_cast<int>(members.size()))
      return members[static_cast<size_t>(index)];
    return members.front();
  }
};

struct RigidRec {
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> ref;
  GameObject* object = nullptr;
  BodyRec body;
  std::unique_ptr<btCompoundShape> compound;
  bool dirty = true;
  bool built = false;
  // Settings as applied to the Bullet body.
  float mass = -1;
  bool kinematic = false;
  bool gravity = true;
  float drag = -1, angularDrag = -1;
  bool freezeRotation = false;
  Pose pose;  // the object's pose last read or written
  PoseCache worldPose;
  bool poseKnown = false;
  bool warnedNotFinite = false;
  btVector3 velocityBeforeStep{0, 0, 0};
};

// Lines from Bullet's shape drawing into the runtime's debug lines.
class DebugLines : public btIDebugDraw {
 public:
  explicit DebugLines(DebugLineList& out) : out_(out) {}
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                        const btVector3&) override {}
  void reportErrorWarning(const char* warning) override;
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  DebugLineList& out_;
  int mode_ = DBG_DrawWireframe;
};

struct PairKey {
  uint64_t a, b;  // collider seqs, a < b
  auto operator<=>(const PairKey&) const = default;
};

struct TriggerPair {
  ColliderRec* a;  // the trigger (or the first of two triggers)
  ColliderRec* b;
};

struct ContactPair {
  ColliderRec* a;
  ColliderRec* b;
  btVector3 point;
  btVector3 normalOnB;  // from b towards a
  btScalar distance;
};

// An overlap that ended without the step seeing it (a collider left the world).
struct LostPair {
  uint64_t seqA, seqB;
  Ref<Collider> a, b;  // a is the trigger side
  Ref<GameObject> ownerA, ownerB;
  int idA, idB;  // instance ids, to find the entries of a destroyed collider
};

struct PhysicsWorld::Impl {
  explicit Impl(Runtime& rt);
  ~Impl();

  // Bullet's pools for touching pairs are made and written through whole at start, 4096 entries
  // each (3.6 MB); a store has a few hundred pairs touching at most, and pairs past a pool's end
  // are allocated one by one.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  Runtime& rt;
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;
  DebugLines debugLines{rt.renderLists().debugLines};
  struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  } filter;

  Vector3 gravity{0, -9.81f, 0};
  uint32_t layerCollides[Physics::kLayerCount];
  std::set<std::pair<int, int>> ignoredPairs;  // collider instance ids, smaller first

  std::vector<std::unique_ptr<ColliderRec>> colliders;  // in enabling order
  std::vector<std::unique_ptr<RigidRec>> rigids;
  std::unordered_map<const GameObject*, Mover> movers;
  // Bumped whenever a mover comes or goes, so a collider's mover found once holds until then
  // (or until it or a parent moves in the hierarchy, which its transform's stamp tells).
  uint64_t moversVersion = 0;
  uint64_t nextSeq = 1;
  // Something for Flush to do: a collider without a body, a rigid body to build again or a body
  // whose pairs are to be made again. Set wherever one of those can begin.
  bool unflushed = true;
  bool unloading = false;
  bool autoSync = false;

  std::map<PairKey, TriggerPair> triggerPairs;
  std::map<PairKey, ContactPair> contactPairs;
  std::vector<LostPair> lostPairs;

  // Scene to simulation, each step (PhysicsSync.cpp).
  void Flush();
  void Sync(bool fullStep);
  void SyncRigid(RigidRec& r, bool fullStep);
  void SyncCollider(ColliderRec& c, uint64_t chain);
  std::vector<uint64_t> chainStamps;  // Sync's scratch: each collider's, in order
  void WakeAround(const btVector3& min, const btVector3& max);
  void TeleportRigid(RigidRec& r, const btTransform& t);

  // Scene to simulation, the bodies (PhysicsBodies.cpp).
  Mover FindMover(const GameObject& go) const;
  void Attach(ColliderRec& c);
  void Detach(ColliderRec& c);
  void BuildShape(ColliderRec& c, Vector3 scale);
  void ReplaceShape(ColliderRec& c, Vector3 scale);
  void BuildBody(ColliderRec& c);
  void RebuildRigid(RigidRec& r);
  void ApplyRigidSettings(RigidRec& r);
  void Insert(BodyRec& b);
  void Extract(BodyRec& b);
  btTransform ShapeWorld(const ColliderRec& c) const;

  // One fixed step (PhysicsWorld.cpp): sync, simulate, write back, report.
  void Step(float dt);
  // Simulation to scene (PhysicsSync.cpp).
  void WriteBack();

  // Trigger and collision callbacks (PhysicsContacts.cpp).
  void Report();
  void CollectTouches(std::map<PairKey, TriggerPair>& triggers,
                      std::map<PairKey, ContactPair>& contacts) const;
  void LoseOverlaps(ColliderRec& c);
  void DeliverLost(const LostPair& p);

  // Who meets whom (PhysicsFilters.cpp).
  void Refilter(BodyRec* b);
  void UpdateFilterBits(BodyRec& b) const;
  bool BodiesMeet(const BodyRec& a, const BodyRec& b) const;
  bool CollidersMeet(const ColliderRec& a, const ColliderRec& b) const;
  bool LayersMeet(int a, int b) const;
  bool Ignored(const Collider& a, const Collider& b) const;

  static ColliderRec* RecOf(const Collider& c);
  static RigidRec* RecOf(const Rigidbody& rb);
  static BodyRec* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
  }

  // Queries and the debug view (PhysicsQueries.cpp).
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool hitTriggers,
               bool tapsOnly);
  int Move(CharacterController& cc, Vector3 motion);
  void DrawDebug();
};

// What kind of body a collider needs, given what moves it.
inline BodyRec::Kind KindFor(const ColliderRec& c, const Mover& m) {
  if (c.controller) return BodyRec::Controller;
  if (c.collider->isTrigger) return BodyRec::Trigger;
  if (m.rigid) return BodyRec::Rigid;
  return BodyRec::Static;
}

// The world reaches the components' private state through this.
struct PhysicsAccess {
  static Rigidbody::Pending& Pending(Rigidbody& rb) { return rb.pending_; }
  static Vector3& StoredVelocity(Rigidbody& rb) { return rb.velocity_; }
  static Vector3& StoredAngular(Rigidbody& rb) { return rb.angularVelocity_; }
  static void* const& Record(const Rigidbody& rb) { return rb.record_; }
  static void* const& Record(const Collider& c) { return c.record_; }
  static void Set(Rigidbody& rb, void* r) { rb.record_ = r; }
  static void Set(Collider& c, void* r) { c.record_ = r; }
  static void SetControllerState(CharacterController& cc, bool grounded, int flags, Vector3 v) {
    cc.grounded_ = grounded;
    cc.flags_ = flags;
    cc.velocity_ = v;
  }
};

}  // namespace cs

namespace cs {
inline ColliderRec* PhysicsWorld::Impl::RecOf(const Collider& c) {
  return static_cast<ColliderRec*>(PhysicsAccess::Record(c));
}
inline RigidRec* PhysicsWorld::Impl::RecOf(const Rigidbody& rb) {
  return static_cast<RigidRec*>(PhysicsAccess::Record(rb));
}
}  // namespace cs
