// Reachability with an obstacle that does not stand yet. A second tile cache and mesh are made
// from the live mesh's tiles; the obstacles cut into the live mesh are mirrored into it, the box
// asked about is added, and the floor is flooded from the start point across the polygons' links.
// The live mesh, and so every agent walking on it, is never touched.
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/log/Debug.h"
#include "platform/nav/DetourNav.h"

namespace cs {

namespace {
// Bounds Settle, so a cache that never reports itself up to date cannot hold the caller forever.
constexpr int kMostSettleSteps = 4096;
constexpr int kMostNear = 64;
}  // namespace

// A private copy of the walkable floor, kept between questions. It remembers which boxes are cut
// into it, so Sync sends only the differences and a repeated question rebuilds few tiles or none.
struct NavProbe {
  DetourPtr<dtTileCache> cache;
  DetourPtr<dtNavMesh> mesh;
  DetourPtr<dtNavMeshQuery> query;
  struct Box {
    dtObstacleRef ref = 0;
    Vector3 center, half;
    float yaw = 0;
    bool Same(Vector3 c, Vector3 h, float y) const { return c == center && h == half && y == yaw; }
  };
  // The record's address serves only as a key and is not followed, so an entry may outlast its
  // record until the next Sync drops it. A new record at an old address is told apart by its box.
  std::unordered_map<const ObstacleRec*, Box> mirrored;
  Box extra;

  bool Make(NavMeshSystem::Impl& live);
  void Settle();
  bool Add(const NavMeshSettings& s, Box& box, Vector3 c, Vector3 h, float yaw);
  void Remove(Box& box);
  void Sync(NavMeshSystem::Impl& live, const NavBox& wanted);
  std::vector<dtPolyRef> Near(Vector3 p, float reach, const dtQueryFilter& filter) const;
};

void ProbeFree::operator()(NavProbe* p) const {
  delete p;
}

// Builds the copy from the live cache's compressed tiles. The allocator, compressor and mesh
// process are shared with the live side by pointer, so they must outlive the probe. On false the
// probe is half made and must be thrown away.
bool NavProbe::Make(NavMeshSystem::Impl& live) {
  cache.reset(dtAllocTileCache());
  if (!cache ||
      dtStatusFailed(cache->init(live.cache->getParams(), &live.scratch, &live.store, &live.flags)))
    return false;
  mesh.reset(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(live.mesh->getParams()))) return false;
  for (int i = 0; i < live.cache->getTileCount(); ++i) {
    const dtCompressedTile* t = live.cache->getTile(i);
    if (!t || !t->header || !t->data) continue;
    // The new cache takes ownership through DT_COMPRESSEDTILE_FREE_DATA and releases the bytes
    // with dtFree, so each tile needs its own dtAlloc copy. If addTile fails, ownership stays
    // here.
    auto* data = static_cast<unsigned char*>(dtAlloc(t->dataSize, DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, t->data, static_cast<size_t>(t->dataSize));
    dtCompressedTileRef ref = 0;
    if (dtStatusFailed(cache->addTile(data, t->dataSize, DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
      dtFree(data);
      return false;
    }
    // The new cache holds no obstacles yet, so the mesh starts out uncut and Sync adds every cut
    // itself.
    cache->buildNavMeshTile(ref, mesh.get());
  }
  query.reset(dtAllocNavMeshQuery());
  return query && dtStatusSucceed(query->init(mesh.get(), 256));
}

void NavProbe::Settle() {
  bool settled = false;
  // One update does only a small part of the waiting work, so it is repeated until the cache says
  // it is done.
  for (int i = 0; i < kMostSettleSteps && !settled; ++i) cache->update(0, mesh.get(), &settled);
}

bool NavProbe::Add(const NavMeshSettings& s, Box& box, Vector3 c, Vector3 h, float yaw) {
  float center[3], half[3];
  CarvedBox(s, c, h, center, half);
  dtObstacleRef ref = 0;
  dtStatus st = cache->addBoxObstacle(center, half, yaw * kDeg2Rad, &ref);
  if (dtStatusFailed(st)) {
    // The request queue is full: empty it and ask once more.
    Settle();
    if (dtStatusFailed(cache->addBoxObstacle(center, half, yaw * kDeg2Rad, &ref))) return false;
  }
  // Keeps the box as it was asked for, not as CarvedBox returned it, because Sync compares it with
  // the values asked for next time.
  box = {ref, c, h, yaw};
  return true;
}

void NavProbe::Remove(Box& box) {
  if (!box.ref) return;
  if (dtStatusFailed(cache->removeObstacle(box.ref))) {
    Settle();
    cache->removeObstacle(box.ref);
  }
  box = {};
}

void NavProbe::Sync(NavMeshSystem::Impl& live, const NavBox& wanted) {
  std::unordered_set<const ObstacleRec*> seen;
  for (const auto& o : live.obstacles) {
    if (!o->carve) continue;
    seen.insert(o.get());
    // An obstacle seen for the first time gets an empty box with ref 0, so Remove does nothing and
    // Add makes the first cut.
    Box& box = mirrored[o.get()];
    if (box.ref && box.Same(o->carvedCenter, o->carvedHalf, o->carvedYaw)) continue;
    // A moved obstacle is taken out and put in again. Should Add fail, the box stays empty with
    // ref 0, so the next Sync tries once more.
    Remove(box);
    Add(live.built, box, o->carvedCenter, o->carvedHalf, o->carvedYaw);
  }
  // What is left over belongs to obstacles that are gone or no longer carve, and their cuts are
  // taken out.
  for (auto it = mirrored.begin(); it != mirrored.end();) {
    if (seen.count(it->first)) {
      ++it;
      continue;
    }
    Remove(it->second);
    it = mirrored.erase(it);
  }
  if (!extra.ref || !extra.Same(wanted.center, wanted.half, wanted.yaw)) {
    Remove(extra);
    Add(live.built, extra, wanted.center, wanted.half, wanted.yaw);
  }
  // Adding and removing only queue requests; the polygons change here, so this must come before
  // any search.
  Settle();
}

std::vector<dtPolyRef> NavProbe::Near(Vector3 p, float reach, const dtQueryFilter& filter) const {
  std::vector<dtPolyRef> out;
  const float pos[3] = {p.x, p.y, p.z};
  const float ext[3] = {reach, 2.f, reach};
  dtPolyRef polys[kMostNear];
  int n = 0;
  if (dtStatusFailed(query->queryPolygons(pos, ext, &filter, polys, &n, kMostNear))) return out;
  for (int i = 0; i < n; ++i) {
    float at[3];
    if (dtStatusFailed(query->closestPointOnPoly(polys[i], pos, at, nullptr))) continue;
    float dx = at[0] - p.x, dz = at[2] - p.z;
    // The query returns polygons by a square box. With reach 1, one touching only the box's corner
    // is about 1.41 away and is left out.
    if (dx * dx + dz * dz <= reach * reach + 1e-6f) out.push_back(polys[i]);
  }
  return out;
}

std::vector<bool> NavMeshSystem::Reachable(Vector3 from, const std::vector<Vector3>& targets,
                                           const NavBox& extra, float reach) {
  return impl_->Reachable(from, targets, extra, reach);
}

std::vector<bool> NavMeshSystem::Impl::Reachable(Vector3 from, const std::vector<Vector3>& targets,
                                                 const NavBox& extra, float reach) {
  EnsureMesh();
  // An empty answer means the question could not be answered, so callers must check the size
  // before indexing by target.
  if (!mesh || !cache) return {};
  if (!probe) {
    probe.reset(new NavProbe);
    if (!probe->Make(*this)) {
      Debug::LogWarning("NavMesh.Reachable: the mesh could not be copied; nothing is answered");
      probe.reset();
      return {};
    }
  }
  NavProbe& p = *probe;
  p.Sync(*this, extra);
  // Flood the floor from the start across the polygons' links.
  std::unordered_set<dtPolyRef> reached;
  std::vector<dtPolyRef> open = p.Near(from, reach, filter);
  for (dtPolyRef r : open) reached.insert(r);
  while (!open.empty()) {
    dtPolyRef r = open.back();
    open.pop_back();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(p.mesh->getTileAndPolyByRef(r, &tile, &poly))) continue;
    for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
      dtPolyRef next = tile->links[l].ref;
      // insert reports true only the first time, so a polygon is queued once and loops in the
      // floor end. A ref of 0 is a link that leads nowhere.
      if (next && reached.insert(next).second) open.push_back(next);
    }
  }
  std::vector<bool> out;
  out.reserve(targets.size());
  for (Vector3 t : targets) {
    bool ok = false;
    // One reached polygon within reach of the target is enough; a target with no floor near it
    // gets false.
    for (dtPolyRef r : p.Near(t, reach, filter)) ok |= reached.count(r) > 0;
    out.push_back(ok);
  }
  return out;
}

}  // namespace cs
