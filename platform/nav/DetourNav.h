#pragma once
// Inside of NavMeshSystem: Recast builds the tiles, DetourTileCache keeps them so obstacles can be
// cut in and out, DetourCrowd walks the agents. Only platform/nav sources include this.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"

namespace cs {

struct DetourFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DetourPtr = std::unique_ptr<T, DetourFree>;

// Tiles are small and few; keeping them uncompressed is quicker than any packing.
struct PlainTileStore : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

// Every polygon the tile cache makes is floor the agents may use.
struct WalkableFlags : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
               unsigned short* polyFlags) override;
};

struct AgentRec {
  NavMeshAgent* agent = nullptr;
  Transform* transform = nullptr;  // its object's, for the whole of its life
  Ref<NavMeshAgent> ref;
  int slot = -1;  // in the crowd, -1 while off the mesh
  bool hasDestination = false;
  Vector3 destination;
  dtPolyRef destinationRef = 0;
  bool arrived = false;
  bool pinned = false;  // standing where it stopped, whatever pushes it
  float pin[3] = {0, 0, 0};
  dtPolyRef pinRef = 0;
  Vector3 written;  // its object's position as last set by the agent
  bool writtenKnown = false;
  bool warnedOffMesh = false;
  bool warnedNotFinite = false;
  dtCrowdAgentParams applied{};
};

struct ObstacleRec {
  NavMeshObstacle* obstacle = nullptr;
  Ref<NavMeshObstacle> ref;
  dtObstacleRef carve = 0;
  // The footprint as carved.
  Vector3 carvedCenter, carvedHalf;
  float carvedYaw = 0;
  // The footprint as last seen, and how long it has stood still.
  Vector3 lastCenter, lastHalf;
  float lastYaw = 0;
  bool seen = false;
  float still = 0;
};

struct NavGeometry;
struct NavTileGrid;

// A copy of the mesh for questions about obstacles that do not stand yet (NavProbe.cpp).
struct NavProbe;
struct ProbeFree {
  void operator()(NavProbe* p) const;
};

// The box an obstacle cuts out of the mesh: a walker's radius wider than the object on each side,
// reaching down past the floor it stands on.
inline void CarvedBox(const NavMeshSettings& s, Vector3 c, Vector3 h, float* center, float* half) {
  center[0] = c.x;
  center[1] = c.y - s.maxClimb * 0.5f;
  center[2] = c.z;
  half[0] = h.x + s.agentRadius;
  half[1] = h.y + s.maxClimb * 0.5f;
  half[2] = h.z + s.agentRadius;
}

struct NavMeshSystem::Impl {
  Impl(Runtime& rt, NavMeshSystem& owner);
  ~Impl();

  Runtime& rt;
  NavMeshSystem& owner;
  NavMeshSettings built;  // the settings the current mesh was baked with

  std::vector<NavMeshSource*> sources;
  bool sourcesChanged = false;
  std::vector<std::unique_ptr<ObstacleRec>> obstacles;
  std::vector<std::unique_ptr<AgentRec>> agents;

  PlainTileStore store;
  dtTileCacheAlloc scratch;
  WalkableFlags flags;
  DetourPtr<dtTileCache> cache;
  DetourPtr<dtNavMesh> mesh;
  DetourPtr<dtNavMeshQuery> query;
  DetourPtr<dtCrowd> crowd;
  int crowdCapacity = 0;
  dtQueryFilter filter;
  bool cacheSettled = true;
  bool fromCache = false;                      // the current mesh's tiles were read back, not baked
  std::unique_ptr<NavProbe, ProbeFree> probe;  // made on the first reachability question

  // The bake (NavMeshBake.cpp): the old mesh dropped, then its stages in order.
  bool Bake();
  void DropMesh();
  bool MakeTileCache(const NavTileGrid& grid);
  void BuildTiles(const NavGeometry& geo, const NavTileGrid& grid);
  // The tile cache's layers, as stored in the data directory and read back from it.
  bool AddCachedTiles(const std::vector<std::string>& tiles);
  std::vector<std::string_view> StoredTiles() const;
  bool FinishMesh();
  void Clear();
  void EnsureMesh();
  void MakeCrowd(int capacity);
  bool FindNearest(Vector3 p, float reach, dtPolyRef& ref, float* nearest) const;
  std::vector<bool> Reachable(Vector3 from, const std::vector<Vector3>& targets,
                              const NavBox& extra, float reach);

  void PlaceAgent(AgentRec& a);
  void Unplace(AgentRec& a);
  dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) const;
  void Relocate(AgentRec& a, const float* at, dtPolyRef ref, bool keepPath);
  bool SetDestination(AgentRec& a, Vector3 destination);
  bool Warp(AgentRec& a, Vector3 position);
  void Arrive(AgentRec& a, dtCrowdAgent& ag, bool exact);
  void WriteObject(AgentRec& a, const float* pos, float dt, const float* vel);

  void UpdateObstacles(float dt);
  void Carve(ObstacleRec& o);
  void Uncarve(ObstacleRec& o);
  void UpdateAgents(float dt);
  void DrawDebug() const;
};

struct NavAccess {
  static AgentRec* Rec(const NavMeshAgent& a) { return static_cast<AgentRec*>(a.record_); }
  static void Set(NavMeshAgent& a, AgentRec* r) { a.record_ = r; }
  static ObstacleRec* Rec(const NavMeshObstacle& o) { return static_cast<ObstacleRec*>(o.record_); }
  static void Set(NavMeshObstacle& o, ObstacleRec* r) { o.record_ = r; }
};

}  // namespace cs
