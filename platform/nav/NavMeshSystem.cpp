#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Debug.h"
#include "platform/nav/DetourNav.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cs {

namespace {

constexpr int kLayersPerTile = 4;  // floors stacked in one tile (a counter top over the floor)

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

NavMeshSettings Sane(NavMeshSettings s) {
  auto pos = [](float v, float fallback, float lo) {
    return std::isfinite(v) && v >= lo ? v : fallback;
  };
  NavMeshSettings d;
  s.agentRadius = pos(s.agentRadius, d.agentRadius, 0.f);
  s.agentHeight = pos(s.agentHeight, d.agentHeight, 0.1f);
  s.maxClimb = pos(s.maxClimb, d.maxClimb, 0.f);
  s.maxSlope = std::clamp(pos(s.maxSlope, d.maxSlope, 0.f), 0.f, 89.f);
  s.cellSize = pos(s.cellSize, d.cellSize, 0.01f);
  s.cellHeight = pos(s.cellHeight, d.cellHeight, 0.01f);
  s.tileCells = std::clamp(s.tileCells, 8, 128);
  s.maxObstacles = std::clamp(s.maxObstacles, 1, 4096);
  return s;
}

// The scene's walkable and blocking surfaces as one triangle soup.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  float min[3] = {1e30f, 1e30f, 1e30f};  // of walkable surfaces, and the lowest of all
  float max[3] = {-1e30f, -1e30f, -1e30f};
  float lowest = 1e30f, highest = -1e30f;
  bool anyWalkable = false;

  void Add(const std::vector<Vector3>& tri, bool walkable, float cosSlope) {
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
      Vector3 a = tri[i], b = tri[i + 1], c = tri[i + 2];
      Vector3 n = Vector3::Cross(b - a, c - a).normalized();
      unsigned char area = walkable && n.y >= cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA;
      int base = static_cast<int>(verts.size() / 3);
      for (const Vector3& v : {a, b, c}) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        lowest = std::min(lowest, v.y);
        highest = std::max(highest, v.y);
        if (area == RC_WALKABLE_AREA) {
          for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], v[k]);
            max[k] = std::max(max[k], v[k]);
          }
        }
      }
      tris.insert(tris.end(), {base, base + 1, base + 2});
      areas.push_back(area);
      anyWalkable |= area == RC_WALKABLE_AREA;
    }
  }

  // Recast sees surfaces, not volumes: the floor inside a tall rack would be a walkable room.
  // Each blocking collider also marks the floor under its outline as out of bounds.
  struct Prism {
    std::vector<float> outline;  // x, y, z per corner; convex
    float bottom, top;
    float lo[2], hi[2];  // x and z bounds
  };
  std::vector<Prism> prisms;

  void AddPrism(const std::vector<Vector3>& tri, float climb) {
    if (tri.empty()) return;
    std::vector<std::pair<float, float>> pts;
    Prism p;
    p.bottom = 1e30f;
    p.top = -1e30f;
    for (const Vector3& v : tri) {
      pts.emplace_back(v.x, v.z);
      p.bottom = std::min(p.bottom, v.y);
      p.top = std::max(p.top, v.y);
    }
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return;
    // Convex hull of the outline seen from above.
    auto cross = [](std::pair<float, float> o, std::pair<float, float> a,
                    std::pair<float, float> b) {
      return (a.first - o.first) * (b.second - o.second) -
             (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<float, float>> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
      hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
      while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
      hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    if (hull.size() < 3) return;
    p.bottom -= climb;
    p.lo[0] = p.lo[1] = 1e30f;
    p.hi[0] = p.hi[1] = -1e30f;
    for (auto& [x, z] : hull) {
      p.outline.insert(p.outline.end(), {x, 0.f, z});
      p.lo[0] = std::min(p.lo[0], x);
      p.hi[0] = std::max(p.hi[0], x);
      p.lo[1] = std::min(p.lo[1], z);
      p.hi[1] = std::max(p.hi[1], z);
    }
    prisms.push_back(std::move(p));
  }
};

}  // namespace

dtStatus PlainTileStore::compress(const unsigned char* buffer, const int bufferSize,
                                  unsigned char* compressed, const int maxCompressedSize,
                                  int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus PlainTileStore::decompress(const unsigned char* compressed, const int compressedSize,
                                    unsigned char* buffer, const int maxBufferSize,
                                    int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void WalkableFlags::process(dtNavMeshCreateParams* params, unsigned char*,
                            unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = 1;
}

// ---------------------------------------------------------------------------------------------
// The module

NavMeshSystem& NavMeshSystem::For(Runtime& rt) {
  if (NavMeshSystem* n = rt.FindModule<NavMeshSystem>()) return *n;
  return static_cast<NavMeshSystem&>(rt.AdoptModule(std::make_unique<NavMeshSystem>(rt)));
}

NavMeshSystem* NavMeshSystem::Find(Runtime& rt) {
  return rt.FindModule<NavMeshSystem>();
}

NavMeshSystem::NavMeshSystem(Runtime& rt) : impl_(std::make_unique<Impl>(rt, *this)) {}
NavMeshSystem::~NavMeshSystem() = default;

void NavMeshSystem::OnLateFrame() {
  Update(impl_->rt.time().deltaTime);
  if (impl_->rt.renderLists().debugLines.enabled()) impl_->DrawDebug();
}

void NavMeshSystem::OnSceneLoaded() {
  impl_->EnsureMesh();
}

bool NavMeshSystem::Bake() {
  return impl_->Bake();
}
bool NavMeshSystem::baked() const {
  return impl_->mesh != nullptr;
}

int NavMeshSystem::polygonCount() const {
  if (!impl_->mesh) return 0;
  const dtNavMesh& m = *impl_->mesh;
  int n = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

bool NavMeshSystem::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit{};
  if (!source.isFinite() || !std::isfinite(maxDistance)) {
    Debug::LogError("NavMesh.SamplePosition: the point or the distance is not finite");
    return false;
  }
  impl_->EnsureMesh();
  dtPolyRef ref = 0;
  float nearest[3];
  if (maxDistance <= 0 || !impl_->FindNearest(source, maxDistance, ref, nearest)) return false;
  Vector3 p{nearest[0], nearest[1], nearest[2]};
  float d = Vector3::Distance(p, source);
  if (d > maxDistance) return false;
  hit = {p, d, true};
  return true;
}

void NavMeshSystem::Update(float dt) {
  impl_->EnsureMesh();
  if (!impl_->mesh) return;
  impl_->UpdateObstacles(dt);
  impl_->UpdateAgents(dt);
}

bool NavMeshSystem::obstaclesSettled() const {
  if (!impl_->cacheSettled) return false;
  for (auto& o : impl_->obstacles)
    if (o->obstacle->carving && !o->carve) return false;
  return true;
}

int NavMeshSystem::agentCount() const {
  int n = 0;
  for (auto& a : impl_->agents) n += a->slot >= 0;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Baking

NavMeshSystem::Impl::Impl(Runtime& r, NavMeshSystem& o) : rt(r), owner(o) {
  filter.setIncludeFlags(0xffff);
  filter.setExcludeFlags(0);
}

NavMeshSystem::Impl::~Impl() {
  Clear();
}

void NavMeshSystem::Impl::Clear() {
  crowd.reset();
  query.reset();
  mesh.reset();
  cache.reset();
  for (auto& a : agents) a->slot = -1;
  for (auto& o : obstacles) o->carve = 0;
  cacheSettled = true;
}

void NavMeshSystem::Impl::EnsureMesh() {
  if (!sourcesChanged) return;
  sourcesChanged = false;
  if (sources.empty()) {
    Clear();
    return;
  }
  Bake();
}

bool NavMeshSystem::Impl::Bake() {
  sourcesChanged = false;
  const NavMeshSettings s = Sane(owner.settings);
  Geometry geo;
  float cosSlope = std::cos(s.maxSlope * kDeg2Rad);
  std::vector<Vector3> tri;
  for (NavMeshSource* src : sources) {
    bool walkable = src->area == NavArea::Walkable;
    for (Collider* c : src->gameObject().GetComponentsInChildren<Collider>()) {
      if (!c->isActiveAndEnabled() || c->isTrigger || dynamic_cast<CharacterController*>(c))
        continue;
      // The nearest source above a collider decides what it is; moving parts are not baked.
      if (c->GetComponentInParent<NavMeshSource>() != src || c->attachedRigidbody() ||
          c->GetComponentInParent<NavMeshObstacle>())
        continue;
      tri.clear();
      c->AppendWorldTriangles(tri);
      if (walkable && dynamic_cast<MeshCollider*>(c)) {
        // A floor mesh wound the other way round is still a floor from above.
        float up = 0;
        for (size_t i = 0; i + 2 < tri.size(); i += 3)
          up += Vector3::Cross(tri[i + 1] - tri[i], tri[i + 2] - tri[i]).y;
        if (up < 0)
          for (size_t i = 0; i + 2 < tri.size(); i += 3) std::swap(tri[i + 1], tri[i + 2]);
      }
      geo.Add(tri, walkable, cosSlope);
      if (!walkable) geo.AddPrism(tri, s.maxClimb);
    }
  }
  crowd.reset();
  query.reset();
  mesh.reset();
  cache.reset();
  for (auto& a : agents) a->slot = -1;
  for (auto& o : obstacles) o->carve = 0;
  if (!geo.anyWalkable) {
    Debug::LogWarning(
        "NavMesh bake: no walkable surface among the navmesh sources; agents stay put");
    return false;
  }
  built = s;
  const float cs = s.cellSize, ch = s.cellHeight;
  const int ts = s.tileCells;
  const float tileWorld = static_cast<float>(ts) * cs;
  float bmin[3], bmax[3];
  // Heights measured from a whole number of cells, so a floor at y = 0 comes out at exactly 0.
  bmin[1] = std::floor(geo.lowest / ch) * ch - ch;
  bmax[1] = geo.highest + ch;
  bmin[0] = geo.min[0] - cs;
  bmin[2] = geo.min[2] - cs;
  bmax[0] = geo.max[0] + cs;
  bmax[2] = geo.max[2] + cs;
  int gw = static_cast<int>(std::ceil((bmax[0] - bmin[0]) / cs));
  int gh = static_cast<int>(std::ceil((bmax[2] - bmin[2]) / cs));
  int tw = (gw + ts - 1) / ts, th = (gh + ts - 1) / ts;

  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, bmin);
  tcp.cs = cs;
  tcp.ch = ch;
  tcp.width = ts;
  tcp.height = ts;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.maxClimb;
  tcp.maxSimplificationError = 1.3f;
  tcp.maxTiles = tw * th * kLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;
  cache.reset(dtAllocTileCache());
  if (!cache || dtStatusFailed(cache->init(&tcp, &scratch, &store, &flags))) {
    Debug::LogError("NavMesh bake: the tile cache could not be made");
    Clear();
    return false;
  }
  int tileBits = std::min(Log2(NextPow2(tw * th * kLayersPerTile)), 14);
  dtNavMeshParams np{};
  dtVcopy(np.orig, bmin);
  np.tileWidth = tileWorld;
  np.tileHeight = tileWorld;
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << (22 - tileBits);
  mesh.reset(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&np))) {
    Debug::LogError("NavMesh bake: the navmesh could not be made");
    Clear();
    return false;
  }

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  cfg.maxEdgeLen = static_cast<int>(12.f / cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = ts;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = ts + cfg.borderSize * 2;
  cfg.height = ts + cfg.borderSize * 2;
  const float border = static_cast<float>(cfg.borderSize) * cs;

  // Which triangles reach into which tile (with its border).
  std::vector<std::vector<int>> buckets(static_cast<size_t>(tw * th));
  for (size_t t = 0; t < geo.areas.size(); ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v =
          &geo.verts[static_cast<size_t>(geo.tris[t * 3 + static_cast<size_t>(k)]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    int x0 = static_cast<int>(std::floor((lo[0] - border - bmin[0]) / tileWorld));
    int x1 = static_cast<int>(std::floor((hi[0] + border - bmin[0]) / tileWorld));
    int z0 = static_cast<int>(std::floor((lo[1] - border - bmin[2]) / tileWorld));
    int z1 = static_cast<int>(std::floor((hi[1] + border - bmin[2]) / tileWorld));
    x0 = std::max(x0, 0), z0 = std::max(z0, 0);
    x1 = std::min(x1, tw - 1), z1 = std::min(z1, th - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        buckets[static_cast<size_t>(z * tw + x)].push_back(static_cast<int>(t));
  }

  rcContext ctx(false);
  std::vector<int> tileTris;
  std::vector<unsigned char> tileAreas;
  const int nv = static_cast<int>(geo.verts.size() / 3);
  for (int ty = 0; ty < th; ++ty) {
    for (int tx = 0; tx < tw; ++tx) {
      const auto& bucket = buckets[static_cast<size_t>(ty * tw + tx)];
      if (bucket.empty()) continue;
      float tmin[3] = {bmin[0] + static_cast<float>(tx) * tileWorld - border, bmin[1],
                       bmin[2] + static_cast<float>(ty) * tileWorld - border};
      float tmax[3] = {bmin[0] + static_cast<float>(tx + 1) * tileWorld + border, bmax[1],
                       bmin[2] + static_cast<float>(ty + 1) * tileWorld + border};
      tileTris.clear();
      tileAreas.clear();
      for (int t : bucket) {
        for (int k = 0; k < 3; ++k) tileTris.push_back(geo.tris[static_cast<size_t>(t * 3 + k)]);
        tileAreas.push_back(geo.areas[static_cast<size_t>(t)]);
      }
      RecastPtr<rcHeightfield> hf(rcAllocHeightfield());
      if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, tmin, tmax, cs, ch))
        continue;
      if (!rcRasterizeTriangles(&ctx, geo.verts.data(), nv, tileTris.data(), tileAreas.data(),
                                static_cast<int>(tileAreas.size()), *hf, cfg.walkableClimb))
        continue;
      rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
      rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
      rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
      RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
      if (!chf ||
          !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        continue;
      hf.reset();
      for (const Geometry::Prism& p : geo.prisms) {
        if (p.hi[0] < tmin[0] || p.lo[0] > tmax[0] || p.hi[1] < tmin[2] || p.lo[1] > tmax[2])
          continue;
        rcMarkConvexPolyArea(&ctx, p.outline.data(), static_cast<int>(p.outline.size() / 3),
                             p.bottom, p.top, RC_NULL_AREA, *chf);
      }
      if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) continue;
      RecastPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
      if (!layers ||
          !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers))
        continue;
      for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& l = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, l.bmin);
        dtVcopy(header.bmax, l.bmax);
        // Recast stands a flat surface one cell above where it is; lowering the tile by a cell
        // puts floors back at their true height (agents on a floor at y = 0 stand at 0).
        header.bmin[1] -= ch;
        header.bmax[1] -= ch;
        header.width = static_cast<unsigned char>(l.width);
        header.height = static_cast<unsigned char>(l.height);
        header.minx = static_cast<unsigned char>(l.minx);
        header.maxx = static_cast<unsigned char>(l.maxx);
        header.miny = static_cast<unsigned char>(l.miny);
        header.maxy = static_cast<unsigned char>(l.maxy);
        header.hmin = static_cast<unsigned short>(l.hmin);
        header.hmax = static_cast<unsigned short>(l.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&store, &header, l.heights, l.areas, l.cons, &data, &size)))
          continue;
        if (dtStatusFailed(cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
          dtFree(data);
      }
    }
  }
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx) cache->buildNavMeshTilesAt(tx, ty, mesh.get());

  query.reset(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) {
    Debug::LogError("NavMesh bake: the navmesh query could not be made");
    Clear();
    return false;
  }
  // Furniture that stands as an obstacle is cut in now, not after it has stood still a while.
  for (auto& o : obstacles) {
    o->seen = false;
    if (o->obstacle->carving) Carve(*o);
  }
  bool settled = false;
  for (int i = 0; i < 4096 && !settled; ++i) cache->update(0, mesh.get(), &settled);
  cacheSettled = settled;
  MakeCrowd(std::max(crowdCapacity, 64));
  return true;
}

bool NavMeshSystem::Impl::FindNearest(Vector3 p, float reach, dtPolyRef& ref,
                                      float* nearest) const {
  ref = 0;
  if (!query) return false;
  const float pos[3] = {p.x, p.y, p.z};
  for (float h : {0.5f, 2.f, 8.f, 25.f, 50.f}) {
    float half = std::min(h, reach);
    const float ext[3] = {half, std::max(half, 2.f), half};
    dtPolyRef found = 0;
    float at[3];
    if (dtStatusSucceed(query->findNearestPoly(pos, ext, &filter, &found, at)) && found) {
      float dx = at[0] - p.x, dz = at[2] - p.z;
      if (dx * dx + dz * dz <= reach * reach + 1e-6f) {
        ref = found;
        dtVcopy(nearest, at);
        return true;
      }
    }
    if (h >= reach) break;
  }
  return false;
}

}  // namespace cs
