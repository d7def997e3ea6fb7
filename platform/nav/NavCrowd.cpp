#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Debug.h"
#include "platform/nav/DetourNav.h"

namespace cs {

namespace {

// Closer than this to its destination an agent is there and stands exactly on it.
constexpr float kArriveRadius = 0.15f;
// The crowd is stepped in pieces no longer than this, so a long frame does not overshoot.
constexpr float kLongestCrowdStep = 0.05f;
// Within this of its destination an agent walks straight in (see UpdateAgents).
constexpr float kFinalApproach = 1.5f;
// Within this of its destination an agent no longer keeps apart from others either: the slowing
// pull of a spot this near is weaker than the push of one standing on the next spot of a queue,
// which would hold it short for ever. Nobody is sent to a spot another stands on.
constexpr float kOwnSpot = 0.6f;
// Tile rebuilds per frame for obstacles that moved: each is a small part of a frame.
constexpr int kTileBuildsPerFrame = 4;

float Horizontal(const float* a, const float* b) {
  float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange &&
         a.separationWeight == b.separationWeight && a.updateFlags == b.updateFlags &&
         a.obstacleAvoidanceType == b.obstacleAvoidanceType;
}

float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

// An agent steers around its nearest few others only (DT_CROWDAGENT_MAX_NEIGHBOURS), and each
// steering sample is tested against every one of them. In a throng those few stand close: it
// looks for them no further than the furthest of them stood last step (with room for a step's
// walk), and steers with the cheapest grade, so a full store costs about what its head count
// says rather than growing with how tightly it is packed.
void InThrong(const dtCrowdAgent& ag, dtCrowdAgentParams& p) {
  if (ag.nneis >= 3) p.obstacleAvoidanceType = 0;
  if (ag.nneis < DT_CROWDAGENT_MAX_NEIGHBOURS) return;
  float furthest = std::sqrt(ag.neis[ag.nneis - 1].dist);  // squared, nearest first
  float reach = std::max(furthest * 1.25f + 0.1f, p.radius * 2);
  // In steps of a tenth of a metre, so the parameters do not change every step.
  reach = std::ceil(reach * 10) / 10;
  p.collisionQueryRange = std::min(p.collisionQueryRange, reach);
  p.obstacleAvoidanceType = 0;
}

}  // namespace

void NavMeshSystem::Impl::MakeCrowd(int capacity) {
  crowd.reset(dtAllocCrowd());
  float widest = std::max(built.agentRadius, 0.3f);
  for (auto& a : agents) widest = std::max(widest, Finite(a->agent->radius, 0.f));
  if (!crowd || !crowd->init(capacity, widest, mesh.get())) {
    Debug::LogError("NavMesh: the crowd could not be made; agents stay put");
    crowd.reset();
    return;
  }
  crowdCapacity = capacity;
  // Four grades of steering around others, from cheapest to most careful.
  const unsigned char divs[] = {5, 5, 7, 7}, rings[] = {2, 2, 2, 3}, depth[] = {1, 2, 2, 3};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
    p.velBias = 0.5f;
    p.adaptiveDivs = divs[i];
    p.adaptiveRings = rings[i];
    p.adaptiveDepth = depth[i];
    crowd->setObstacleAvoidanceParams(i, &p);
  }
  for (auto& a : agents) {
    a->slot = -1;
    PlaceAgent(*a);
  }
}

dtCrowdAgentParams NavMeshSystem::Impl::ParamsOf(const NavMeshAgent& agent) const {
  dtCrowdAgentParams p{};
  p.radius = std::max(Finite(agent.radius, 0.3f), 0.05f);
  p.height = std::max(Finite(agent.height, 1.8f), 0.1f);
  p.maxAcceleration = std::max(Finite(agent.acceleration, 8.f), 0.f);
  p.maxSpeed = agent.isStopped() ? 0.f : std::max(Finite(agent.speed, 3.5f), 0.f);
  // How far an agent looks for others to steer around. Each one found costs steering work, so
  // the range is kept short (about a third of a second ahead at walking speed) to keep a crowd's
  // cost close to proportional to its size as the store fills up.
  p.collisionQueryRange = p.radius * 4;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(agent.avoidanceQuality, 0, 3));
  p.queryFilterType = 0;
  return p;
}

void NavMeshSystem::Impl::PlaceAgent(AgentRec& a) {
  if (!crowd || a.slot >= 0) return;
  NavMeshAgent& agent = *a.agent;
  Vector3 p = agent.transform().position() - Vector3{0, Finite(agent.baseOffset, 0), 0};
  if (!p.isFinite()) {
    if (!a.warnedNotFinite)
      Debug::LogErrorf("NavMeshAgent on {}: its position is not finite; it waits off the mesh",
                       agent.gameObject().path());
    a.warnedNotFinite = true;
    return;
  }
  dtPolyRef ref = 0;
  float at[3];
  if (!FindNearest(p, 2.f, ref, at)) {
    if (!a.warnedOffMesh)
      Debug::LogErrorf(
          "NavMeshAgent on {}: no navmesh within 2 m of ({}, {}, {}); it waits off "
          "the mesh",
          agent.gameObject().path(), p.x, p.y, p.z);
    a.warnedOffMesh = true;
    return;
  }
  dtCrowdAgentParams params = ParamsOf(agent);
  params.userData = &a;
  int slot = crowd->addAgent(at, &params);
  if (slot < 0) {
    MakeCrowd(crowdCapacity * 2);  // places everyone again, this one too
    return;
  }
  a.slot = slot;
  a.applied = params;
  a.warnedOffMesh = a.warnedNotFinite = false;
  if (a.pinned) {
    dtVcopy(a.pin, at);
    a.pinRef = ref;
  } else if (a.hasDestination) {
    dtPolyRef dref = 0;
    float dest[3];
    if (FindNearest(a.destination, 50.f, dref, dest)) {
      a.destinationRef = dref;
      crowd->requestMoveTarget(slot, dref, dest);
    }
  }
}

void NavMeshSystem::Impl::Unplace(AgentRec& a) {
  if (crowd && a.slot >= 0) crowd->removeAgent(a.slot);
  a.slot = -1;
}

void NavMeshSystem::Impl::Relocate(AgentRec& a, const float* at, dtPolyRef ref, bool keepPath) {
  if (!crowd) return;
  Unplace(a);
  dtCrowdAgentParams params = ParamsOf(*a.agent);
  params.userData = &a;
  int slot = crowd->addAgent(at, &params);
  if (slot < 0) return;
  a.slot = slot;
  a.applied = params;
  if (!keepPath) {
    a.hasDestination = false;
    a.arrived = false;
  }
  if (a.hasDestination && !a.pinned) {
    const float dest[3] = {a.destination.x, a.destination.y, a.destination.z};
    crowd->requestMoveTarget(slot, a.destinationRef, dest);
  }
  if (a.pinned) {
    dtVcopy(a.pin, at);
    a.pinRef = ref;
  }
}

bool NavMeshSystem::Impl::SetDestination(AgentRec& a, Vector3 destination) {
  NavMeshAgent& agent = *a.agent;
  if (!destination.isFinite()) {
    Debug::LogErrorf(
        "NavMeshAgent.SetDestination on {}: the destination is not finite; the agent "
        "keeps its path",
        agent.gameObject().path());
    return false;
  }
  EnsureMesh();
  if (!crowd || a.slot < 0) {
    Debug::LogErrorf("NavMeshAgent.SetDestination on {}: the agent is not on a navmesh",
                     agent.gameObject().path());
    return false;
  }
  dtPolyRef ref = 0;
  float at[3];
  if (!FindNearest(destination, 50.f, ref, at)) {
    Debug::LogErrorf("NavMeshAgent.SetDestination on {}: no navmesh within 50 m of ({}, {}, {})",
                     agent.gameObject().path(), destination.x, destination.y, destination.z);
    return false;
  }
  float off = std::hypot(at[0] - destination.x, at[2] - destination.z);
  if (off > 1.f)
    Debug::LogWarningf(
        "NavMeshAgent.SetDestination on {}: ({}, {}, {}) is {:.2f} m off the "
        "navmesh; going to the nearest point instead",
        agent.gameObject().path(), destination.x, destination.y, destination.z, off);
  if (!crowd->requestMoveTarget(a.slot, ref, at)) return false;
  a.hasDestination = true;
  a.destination = {at[0], at[1], at[2]};
  a.destinationRef = ref;
  a.arrived = a.pinned = false;
  return true;
}

bool NavMeshSystem::Impl::Warp(AgentRec& a, Vector3 position) {
  NavMeshAgent& agent = *a.agent;
  if (!position.isFinite()) {
    Debug::LogErrorf("NavMeshAgent.Warp on {}: the position is not finite; the agent stays",
                     agent.gameObject().path());
    return false;
  }
  EnsureMesh();
  dtPolyRef ref = 0;
  float at[3];
  if (!crowd || !FindNearest(position, 2.f, ref, at)) {
    Debug::LogErrorf("NavMeshAgent.Warp on {}: no navmesh within 2 m of ({}, {}, {})",
                     agent.gameObject().path(), position.x, position.y, position.z);
    return false;
  }
  a.pinned = false;
  if (a.slot < 0) {
    agent.transform().SetPosition({at[0], at[1] + Finite(agent.baseOffset, 0), at[2]});
    a.hasDestination = a.arrived = false;
    PlaceAgent(a);
  } else {
    Relocate(a, at, ref, false);
  }
  WriteObject(a, at, 0, nullptr);
  return true;
}

void NavMeshSystem::Impl::Arrive(AgentRec& a, dtCrowdAgent& ag, bool exact) {
  float at[3];
  dtPolyRef ref;
  if (exact) {
    dtVcopy(at, ag.targetPos);
    ref = ag.targetRef;
    a.destination = {at[0], at[1], at[2]};
  } else {
    dtVcopy(at, ag.npos);
    ref = ag.corridor.getFirstPoly();
  }
  crowd->resetMoveTarget(a.slot);
  a.pinned = true;
  a.arrived = true;
  dtVcopy(a.pin, at);
  a.pinRef = ref;
}

void NavMeshSystem::Impl::WriteObject(AgentRec& a, const float* pos, float dt, const float* vel) {
  NavMeshAgent& agent = *a.agent;
  Transform& t = *a.transform;
  if (agent.updatePosition) {
    t.SetPosition({pos[0], pos[1] + Finite(agent.baseOffset, 0), pos[2]});
    a.written = t.position();
    a.writtenKnown = true;
  }
  if (agent.updateRotation && vel && dt > 0) {
    float speed = std::hypot(vel[0], vel[2]);
    if (speed > 0.05f) {
      float want = std::atan2(vel[0], vel[2]) * kRad2Deg;
      float have = t.eulerAngles().y;
      float turn = math::DeltaAngle(have, want);
      float most = std::max(Finite(agent.angularSpeed, 120.f), 0.f) * dt;
      float yaw = have + std::clamp(turn, -most, most);
      t.SetRotation(Quaternion::Euler(0, yaw, 0));
    }
  }
}

void NavMeshSystem::Impl::UpdateAgents(float dt) {
  if (!crowd) return;
  for (auto& a : agents)
    if (a->slot < 0) PlaceAgent(*a);
  for (auto& a : agents) {
    if (a->slot < 0) continue;
    NavMeshAgent& agent = *a->agent;
    if (a->writtenKnown && agent.updatePosition) {
      Vector3 now = a->transform->position();
      if (!(now == a->written)) {
        if (!now.isFinite()) {
          if (!a->warnedNotFinite)
            Debug::LogErrorf(
                "NavMeshAgent on {}: its object was moved to a non-finite position; "
                "it is put back on the mesh",
                agent.gameObject().path());
          a->warnedNotFinite = true;
        } else {
          // Moved by game code: the agent goes along, keeping where it was headed.
          Vector3 feet = now - Vector3{0, Finite(agent.baseOffset, 0), 0};
          dtPolyRef ref = 0;
          float at[3];
          if (FindNearest(feet, 2.f, ref, at)) {
            bool wasPinned = a->pinned;
            Relocate(*a, at, ref, true);
            if (wasPinned && std::hypot(at[0] - a->pin[0], at[2] - a->pin[2]) > 1e-4f)
              a->pinned = a->arrived = false;
          }
          if (a->slot < 0) continue;
        }
      }
    }
    dtCrowdAgentParams params = ParamsOf(agent);
    params.userData = a.get();
    // Steering around others also keeps an agent off the mesh's edge, which the bake has already
    // moved a radius away from walls: on the last stretch it would stop short of a destination
    // at a shelf. Close to its destination an agent only keeps apart from others.
    const dtCrowdAgent* ag = crowd->getAgent(a->slot);
    float toGo = Horizontal(ag->npos, ag->targetPos);
    if (a->hasDestination && !a->pinned && toGo < kFinalApproach)
      params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    if (a->hasDestination && !a->pinned && toGo < kOwnSpot)
      params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_SEPARATION);
    // One standing still is held in place anyway: it needs no steering of its own.
    if (a->pinned)
      params.updateFlags &=
          static_cast<unsigned char>(~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION));
    InThrong(*ag, params);
    if (!SameParams(params, a->applied)) {
      crowd->updateAgentParameters(a->slot, &params);
      a->applied = params;
    }
  }
  auto hold = [&] {
    for (auto& a : agents) {
      if (a->slot < 0 || !a->pinned) continue;
      dtCrowdAgent* ag = crowd->getEditableAgent(a->slot);
      if (!mesh->isValidPolyRef(a->pinRef)) {
        float at[3];
        FindNearest({a->pin[0], a->pin[1], a->pin[2]}, 2.f, a->pinRef, at);
      }
      dtVcopy(ag->npos, a->pin);
      dtVset(ag->vel, 0, 0, 0);
      dtVset(ag->nvel, 0, 0, 0);
      dtVset(ag->dvel, 0, 0, 0);
      if (a->pinRef) ag->corridor.reset(a->pinRef, a->pin);
    }
  };
  for (float left = dt; left > 1e-6f;) {
    float h = std::min(left, kLongestCrowdStep);
    crowd->update(h, nullptr);
    hold();
    left -= h;
  }
  for (auto& a : agents) {
    if (a->slot < 0) continue;
    dtCrowdAgent* ag = crowd->getEditableAgent(a->slot);
    NavMeshAgent& agent = *a->agent;
    if (!a->pinned && a->hasDestination && ag->state == DT_CROWDAGENT_STATE_WALKING &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      float stop = std::max(Finite(agent.stoppingDistance, 0.f), 0.f);
      if (!ag->partial && Horizontal(ag->npos, ag->targetPos) <= std::max(stop, kArriveRadius)) {
        Arrive(*a, *ag, stop < kArriveRadius);
        hold();
      } else if (ag->partial && Horizontal(ag->npos, ag->corridor.getTarget()) <= kArriveRadius) {
        // As near as the mesh lets it come: it stands there, the path partial.
        Arrive(*a, *ag, false);
        a->arrived = false;
        hold();
      }
    }
    WriteObject(*a, a->pinned ? a->pin : ag->npos, dt, a->pinned ? nullptr : ag->vel);
  }
}

// ---------------------------------------------------------------------------------------------
// Obstacles

namespace {

struct Footprint {
  Vector3 center, half;
  float yaw;
};

Footprint FootprintOf(const NavMeshObstacle& o) {
  Transform& t = o.transform();
  Vector3 s = t.lossyScale();
  Footprint f;
  f.center = t.TransformPoint(o.center);
  f.half =
      Vector3{std::fabs(o.size.x * s.x), std::fabs(o.size.y * s.y), std::fabs(o.size.z * s.z)} *
      0.5f;
  f.yaw = t.eulerAngles().y;
  return f;
}

}  // namespace

void NavMeshSystem::Impl::Carve(ObstacleRec& o) {
  if (!cache || o.carve) return;
  Footprint f = FootprintOf(*o.obstacle);
  if (!f.center.isFinite() || !f.half.isFinite()) return;
  // Agents are kept a radius away from it, as from walls.
  float center[3], half[3];
  CarvedBox(built, f.center, f.half, center, half);
  dtObstacleRef ref = 0;
  if (dtStatusFailed(cache->addBoxObstacle(center, half, f.yaw * kDeg2Rad, &ref))) return;
  o.carve = ref;
  o.carvedCenter = f.center;
  o.carvedHalf = f.half;
  o.carvedYaw = f.yaw;
  cacheSettled = false;
}

void NavMeshSystem::Impl::Uncarve(ObstacleRec& o) {
  if (!o.carve) return;
  if (cache && dtStatusFailed(cache->removeObstacle(o.carve))) return;  // queue full: next frame
  o.carve = 0;
  cacheSettled = false;
}

void NavMeshSystem::Impl::UpdateObstacles(float dt) {
  if (!cache) return;
  for (auto& o : obstacles) {
    const NavMeshObstacle& ob = *o->obstacle;
    Footprint f = FootprintOf(ob);
    bool same =
        o->seen && f.center == o->lastCenter && f.half == o->lastHalf && f.yaw == o->lastYaw;
    o->still = same ? o->still + dt : 0;
    o->seen = true;
    o->lastCenter = f.center;
    o->lastHalf = f.half;
    o->lastYaw = f.yaw;
    if (!ob.carving) {
      Uncarve(*o);
      continue;
    }
    bool strayed =
        o->carve &&
        (Vector3::Distance(f.center, o->carvedCenter) > ob.carvingMoveThreshold ||
         std::fabs(math::DeltaAngle(f.yaw, o->carvedYaw)) > 2.f || !(f.half == o->carvedHalf));
    if (strayed) Uncarve(*o);
    if (!o->carve && (!ob.carveOnlyStationary || o->still >= ob.carvingTimeToStationary)) Carve(*o);
  }
  if (cacheSettled) return;
  bool settled = false;
  for (int i = 0; i < kTileBuildsPerFrame && !settled; ++i) cache->update(dt, mesh.get(), &settled);
  cacheSettled = settled;
}

// ---------------------------------------------------------------------------------------------
// Debug view

void NavMeshSystem::Impl::DrawDebug() const {
  if (!mesh) return;
  const Color inner{0.2f, 0.6f, 1.f, 1}, edge{0.1f, 0.3f, 0.9f, 1};
  const float lift = 0.03f;
  const dtNavMesh& m = *mesh;
  DebugLineList& out = rt.renderLists().debugLines;
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* tile = m.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int j = 0; j < poly.vertCount; ++j) {
        const float* a = &tile->verts[poly.verts[j] * 3];
        const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
        out.Add({a[0], a[1] + lift, a[2]}, {b[0], b[1] + lift, b[2]},
                poly.neis[j] == 0 ? edge : inner);
      }
    }
  }
  if (!crowd) return;
  for (auto& a : agents) {
    if (a->slot < 0) continue;
    const dtCrowdAgent* ag = const_cast<dtCrowd&>(*crowd).getAgent(a->slot);
    Vector3 at{ag->npos[0], ag->npos[1] + lift, ag->npos[2]};
    Vector3 v{ag->vel[0], 0, ag->vel[2]};
    out.Add(at, at + v * 0.5f, Color{1, 1, 0.2f, 1});
    if (a->hasDestination && !a->pinned)
      out.Add(at, {a->destination.x, a->destination.y + lift, a->destination.z},
              Color{0.9f, 0.4f, 0.9f, 1});
  }
}

}  // namespace cs
