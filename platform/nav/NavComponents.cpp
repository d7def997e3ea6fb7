/*
 * Gives game code its way into navigation: the static queries find the running runtime's
 * NavMeshSystem and forward to it, while the components enrol themselves there on enable and leave
 * on disable. Obstacles and agents each get a heap record owned by the system, with a bare pointer
 * kept in the component, so a null pointer means "not enabled". Calls that change an agent go
 * through that record to the system. Getters combine the record's own flags (destination, arrived,
 * pinned) with the crowd's live state, and the flags take precedence once an agent is pinned.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Debug.h"
#include "platform/nav/DetourNav.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {
NavMeshSystem* System(const char* caller) {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) {
    Debug::LogErrorf("{}: no runtime is running", caller);
    return nullptr;
  }
  return &NavMeshSystem::For(*rt);
}
}  // namespace

bool NavMesh::Bake() {
  NavMeshSystem* n = System("NavMesh.Bake");
  return n && n->Bake();
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  // Cleared before anything can fail, so a false result never leaves an earlier hit in the
  // caller's variable.
  hit = NavMeshHit{};
  NavMeshSystem* n = System("NavMesh.SamplePosition");
  return n && n->SamplePosition(source, hit, maxDistance);
}

// Without a runtime the result is empty rather than one false per target, so check its size before
// indexing.
std::vector<bool> NavMesh::Reachable(Vector3 from, const std::vector<Vector3>& targets,
                                     const NavBox& extra, float reach) {
  NavMeshSystem* n = System("NavMesh.Reachable");
  return n ? n->Reachable(from, targets, extra, reach) : std::vector<bool>{};
}

NavMeshSettings& NavMesh::settings() {
  // Shared by all callers without a runtime: what is written here persists between calls but
  // reaches no mesh.
  static NavMeshSettings orphan;  // nothing to configure without a runtime
  NavMeshSystem* n = System("NavMesh.settings");
  return n ? n->settings : orphan;
}

// ---------------------------------------------------------------------------------------------
// Sources and obstacles

void NavMeshSource::OnEnable() {
  auto& impl = NavMeshSystem::For(gameObject().runtime()).impl();
  impl.sources.push_back(this);
  // Only marks the list as changed; nothing is baked in this call.
  impl.sourcesChanged = true;
}

void NavMeshSource::OnDisable() {
  if (NavMeshSystem* n = NavMeshSystem::Find(gameObject().runtime())) {
    std::erase(n->impl().sources, this);
    n->impl().sourcesChanged = true;
  }
}

void NavMeshObstacle::OnEnable() {
  auto& impl = NavMeshSystem::For(gameObject().runtime()).impl();
  auto rec = std::make_unique<ObstacleRec>();
  rec->obstacle = this;
  rec->ref = Ref<NavMeshObstacle>(this);
  // The record lives on the heap, so this pointer survives both the move below and any growth of
  // the vector.
  NavAccess::Set(*this, rec.get());
  impl.obstacles.push_back(std::move(rec));
}

void NavMeshObstacle::OnDisable() {
  NavMeshSystem* n = NavMeshSystem::Find(gameObject().runtime());
  ObstacleRec* rec = NavAccess::Rec(*this);
  if (!n || !rec) return;
  auto& impl = n->impl();
  // Its footprint opens up again; the removal is queued even when the cache is busy.
  if (rec->carve && impl.cache) {
    impl.cache->removeObstacle(rec->carve);
    // Makes UpdateObstacles go on updating the cache until it reports that its tiles are settled.
    impl.cacheSettled = false;
  }
  // The component's pointer is cleared first because the erase below frees the record.
  NavAccess::Set(*this, nullptr);
  std::erase_if(impl.obstacles, [rec](auto& p) { return p.get() == rec; });
}

bool NavMeshObstacle::carved() const {
  ObstacleRec* rec = NavAccess::Rec(*this);
  NavMeshSystem* n = NavMeshSystem::Find(gameObject().runtime());
  if (!rec || !rec->carve || !n || !n->impl().cache) return false;
  const dtTileCacheObstacle* ob = n->impl().cache->getObstacleByRef(rec->carve);
  // Carve holds a handle from the moment the cut is requested, so the state is checked too: until
  // the tiles are rebuilt this still answers false.
  return ob && ob->state == DT_OBSTACLE_PROCESSED;
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavMeshAgent::OnEnable() {
  auto& impl = NavMeshSystem::For(gameObject().runtime()).impl();
  auto rec = std::make_unique<AgentRec>();
  rec->agent = this;
  rec->transform = &transform();
  rec->ref = Ref<NavMeshAgent>(this);
  AgentRec* r = rec.get();
  NavAccess::Set(*this, r);
  impl.agents.push_back(std::move(rec));
  // The record must already be listed here, since MakeCrowd places every listed agent. If that has
  // happened, PlaceAgent sees a slot and returns at once.
  impl.EnsureMesh();
  impl.PlaceAgent(*r);
}

void NavMeshAgent::OnDisable() {
  NavMeshSystem* n = NavMeshSystem::Find(gameObject().runtime());
  AgentRec* rec = NavAccess::Rec(*this);
  if (!n || !rec) return;
  // Leaves the crowd before the record is freed, because the crowd agent's userData points at it.
  n->impl().Unplace(*rec);
  NavAccess::Set(*this, nullptr);
  std::erase_if(n->impl().agents, [rec](auto& p) { return p.get() == rec; });
}

namespace {
// The crowd's view of an agent that is on the mesh, or null.
const dtCrowdAgent* CrowdAgent(const NavMeshAgent& a, const AgentRec*& rec) {
  rec = NavAccess::Rec(a);
  if (!rec || rec->slot < 0) return nullptr;
  NavMeshSystem* n = NavMeshSystem::Find(a.gameObject().runtime());
  if (!n || !n->impl().crowd) return nullptr;
  return n->impl().crowd->getAgent(rec->slot);
}
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 destination) {
  AgentRec* rec = NavAccess::Rec(*this);
  NavMeshSystem* n = NavMeshSystem::Find(gameObject().runtime());
  if (!rec || !n) {
    Debug::LogErrorf(
        "NavMeshAgent.SetDestination on {}: the agent is disabled or its object "
        "inactive",
        gameObject().path());
    return false;
  }
  return n->impl().SetDestination(*rec, destination);
}

Vector3 NavMeshAgent::destination() const {
  const AgentRec* rec = NavAccess::Rec(*this);
  // This is the point on the mesh nearest to the one asked for, so it can differ from what was
  // passed to SetDestination.
  if (rec && rec->hasDestination) return rec->destination;
  return transform().position();
}

void NavMeshAgent::ResetPath() {
  AgentRec* rec = NavAccess::Rec(*this);
  NavMeshSystem* n = NavMeshSystem::Find(gameObject().runtime());
  if (!rec || !n) return;
  if (rec->slot >= 0 && n->impl().crowd) n->impl().crowd->resetMoveTarget(rec->slot);
  // Cleared even while off the mesh, or PlaceAgent would request the old destination again. Pinned
  // is untouched: an agent already held in place stays held.
  rec->hasDestination = rec->arrived = false;
}

bool NavMeshAgent::Warp(Vector3 position) {
  AgentRec* rec = NavAccess::Rec(*this);
  NavMeshSystem* n = NavMeshSystem::Find(gameObject().runtime());
  if (!rec || !n) {
    Debug::LogErrorf("NavMeshAgent.Warp on {}: the agent is disabled or its object inactive",
                     gameObject().path());
    return false;
  }
  return n->impl().Warp(*rec, position);
}

Vector3 NavMeshAgent::velocity() const {
  const AgentRec* rec;
  const dtCrowdAgent* ag = CrowdAgent(*this, rec);
  if (!ag || rec->pinned) return {};
  return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

Vector3 NavMeshAgent::desiredVelocity() const {
  const AgentRec* rec;
  const dtCrowdAgent* ag = CrowdAgent(*this, rec);
  if (!ag || rec->pinned) return {};
  return {ag->dvel[0], ag->dvel[1], ag->dvel[2]};
}

// Zero also means no destination or off the mesh, so ask arrived() to tell these apart. The crowd
// knows only the next few corners; when they stop short of the end, a straight line to the target
// stands in for the rest, which can make the sum too small. From (0,0,0) with corners (3,0,0) and
// (3,0,4) and target (3,0,10): 3 + 4 + 6 = 13.
float NavMeshAgent::remainingDistance() const {
  const AgentRec* rec;
  const dtCrowdAgent* ag = CrowdAgent(*this, rec);
  if (!ag || !rec->hasDestination || rec->arrived) return 0;
  if (rec->pinned)
    return std::hypot(rec->pin[0] - rec->destination.x, rec->pin[2] - rec->destination.z);
  if (pathPending()) return std::numeric_limits<float>::infinity();
  const float* from = ag->npos;
  float sum = 0;
  for (int i = 0; i < ag->ncorners; ++i) {
    const float* c = &ag->cornerVerts[i * 3];
    sum += dtVdist(from, c);
    from = c;
  }
  bool toEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!toEnd) sum += dtVdist(from, ag->targetPos);
  return sum;
}

bool NavMeshAgent::hasPath() const {
  const AgentRec* rec;
  const dtCrowdAgent* ag = CrowdAgent(*this, rec);
  // Arriving pins the agent, so this turns false on arrival as well.
  return ag && rec->hasDestination && !rec->pinned && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  const AgentRec* rec;
  const dtCrowdAgent* ag = CrowdAgent(*this, rec);
  return ag && rec->hasDestination && !rec->pinned &&
         (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
          ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  const AgentRec* rec;
  const dtCrowdAgent* ag = CrowdAgent(*this, rec);
  if (!ag) return NavMeshPathStatus::PathInvalid;
  // Pinning has reset the crowd's target, so the record answers instead: pinned without arrived
  // means it stopped as near as the mesh allowed.
  if (rec->pinned)
    return rec->arrived ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
  // A search still under way also ends up here, so the answer is only final once pathPending() is
  // false.
  return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMeshAgent::arrived() const {
  const AgentRec* rec = NavAccess::Rec(*this);
  return rec && rec->hasDestination && rec->arrived;
}

bool NavMeshAgent::isOnNavMesh() const {
  const AgentRec* rec = NavAccess::Rec(*this);
  return rec && rec->slot >= 0;
}

void NavMeshAgent::SetStopped(bool stopped) {
  // Neither the destination nor the path is dropped; ParamsOf gives a stopped agent a top speed of
  // zero when UpdateAgents next runs.
  stopped_ = stopped;
}

}  // namespace cs
