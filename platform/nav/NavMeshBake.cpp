// Baking the navmesh from the scene's navmesh sources, stage by stage: gather the surfaces, lay
// a tile grid over them, make the tile cache and the navmesh, rasterise, filter and erode each
// tile into walkable layers (or read the layers of an earlier bake of the same surfaces from the
// data directory), build the navmesh tiles from them, then make the query, cut the standing
// obstacles in and place the crowd.
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Debug.h"
#include "platform/nav/DetourNav.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cs {

namespace {

constexpr int kLayersPerTile = 4;  // floors stacked in one tile (a counter top over the floor)
// Part of every cached bake's key: raise it whenever a change here changes the tiles baked from
// the same surfaces, so no earlier bake is read back.
constexpr uint32_t kBakeVersion = 1;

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

}  // namespace

// The scene's walkable and blocking surfaces as one triangle soup.
struct NavGeometry {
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

// The tiles laid over the walkable surfaces, with the heights of everything baked.
struct NavTileGrid {
  float bmin[3], bmax[3];
  int tw = 0, th = 0;  // tiles across x and z
  float tileWorld = 0;
};

namespace {

// The walkable and blocking surfaces of the sources' static colliders.
NavGeometry GatherGeometry(const std::vector<NavMeshSource*>& sources, const NavMeshSettings& s) {
  NavGeometry geo;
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
  return geo;
}

NavTileGrid GridOver(const NavGeometry& geo, const NavMeshSettings& s) {
  const float cs = s.cellSize, ch = s.cellHeight;
  const int ts = s.tileCells;
  NavTileGrid g;
  g.tileWorld = static_cast<float>(ts) * cs;
  // Heights measured from a whole number of cells, so a floor at y = 0 comes out at exactly 0.
  g.bmin[1] = std::floor(geo.lowest / ch) * ch - ch;
  g.bmax[1] = geo.highest + ch;
  g.bmin[0] = geo.min[0] - cs;
  g.bmin[2] = geo.min[2] - cs;
  g.bmax[0] = geo.max[0] + cs;
  g.bmax[2] = geo.max[2] + cs;
  int gw = static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / cs));
  int gh = static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / cs));
  g.tw = (gw + ts - 1) / ts;
  g.th = (gh + ts - 1) / ts;
  return g;
}

// Recast's settings for one tile and the border around it.
rcConfig TileConfig(const NavMeshSettings& s) {
  const float cs = s.cellSize, ch = s.cellHeight;
  const int ts = s.tileCells;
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
  return cfg;
}

// Which triangles reach into which tile (with its border).
std::vector<std::vector<int>> BucketTriangles(const NavGeometry& geo, const NavTileGrid& g,
                                              float border) {
  std::vector<std::vector<int>> buckets(static_cast<size_t>(g.tw * g.th));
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
    int x0 = static_cast<int>(std::floor((lo[0] - border - g.bmin[0]) / g.tileWorld));
    int x1 = static_cast<int>(std::floor((hi[0] + border - g.bmin[0]) / g.tileWorld));
    int z0 = static_cast<int>(std::floor((lo[1] - border - g.bmin[2]) / g.tileWorld));
    int z1 = static_cast<int>(std::floor((hi[1] + border - g.bmin[2]) / g.tileWorld));
    x0 = std::max(x0, 0), z0 = std::max(z0, 0);
    x1 = std::min(x1, g.tw - 1), z1 = std::min(z1, g.th - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        buckets[static_cast<size_t>(z * g.tw + x)].push_back(static_cast<int>(t));
  }
  return buckets;
}

// Everything a bake reads, for the cache.
uint64_t BakeKey(const NavGeometry& geo, const NavMeshSettings& s) {
  NavCacheKey key;
  key.Add(kBakeVersion);
  key.Add(DT_TILECACHE_VERSION);
  key.Add(kLayersPerTile);
  for (float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
    key.Add(v);
  key.Add(s.tileCells);
  key.Add(s.maxObstacles);
  key.Add(geo.verts);
  key.Add(geo.tris);
  key.Add(geo.areas);
  key.Add(geo.prisms.size());
  for (const NavGeometry::Prism& p : geo.prisms) {
    key.Add(p.outline);
    key.Add(p.bottom);
    key.Add(p.top);
  }
  return key.value();
}

// One tile's floor: its triangles rasterised and filtered to where an agent fits, compacted,
// the floor under blocking colliders cut away and the walkable area shrunk by the agent's
// radius. Null when Recast could not make it.
RecastPtr<rcCompactHeightfield> WalkableField(rcContext& ctx, const NavGeometry& geo,
                                              const std::vector<int>& bucket, const rcConfig& cfg,
                                              const float* tmin, const float* tmax) {
  std::vector<int> tileTris;
  std::vector<unsigned char> tileAreas;
  for (int t : bucket) {
    for (int k = 0; k < 3; ++k) tileTris.push_back(geo.tris[static_cast<size_t>(t * 3 + k)]);
    tileAreas.push_back(geo.areas[static_cast<size_t>(t)]);
  }
  const int nv = static_cast<int>(geo.verts.size() / 3);
  RecastPtr<rcHeightfield> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, tmin, tmax, cfg.cs, cfg.ch))
    return nullptr;
  if (!rcRasterizeTriangles(&ctx, geo.verts.data(), nv, tileTris.data(), tileAreas.data(),
                            static_cast<int>(tileAreas.size()), *hf, cfg.walkableClimb))
    return nullptr;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return nullptr;
  hf.reset();
  for (const NavGeometry::Prism& p : geo.prisms) {
    if (p.hi[0] < tmin[0] || p.lo[0] > tmax[0] || p.hi[1] < tmin[2] || p.lo[1] > tmax[2]) continue;
    rcMarkConvexPolyArea(&ctx, p.outline.data(), static_cast<int>(p.outline.size() / 3), p.bottom,
                         p.top, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  return chf;
}

// The floors stacked in one tile's field, each stored in the tile cache as one layer.
void StoreTileLayers(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg, int tx, int ty,
                     dtTileCacheCompressor& store, dtTileCache& cache) {
  RecastPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
  if (!layers || !rcBuildHeightfieldLayers(&ctx, chf, cfg.borderSize, cfg.walkableHeight, *layers))
    return;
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
    header.bmin[1] -= cfg.ch;
    header.bmax[1] -= cfg.ch;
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
    if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
      dtFree(data);
  }
}

// A stored tile is a plain copy of the built one.
dtStatus CopyTile(const unsigned char* from, int size, unsigned char* to, int room, int* copied) {
  if (size > room) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(to, from, static_cast<size_t>(size));
  *copied = size;
  return DT_SUCCESS;
}

}  // namespace

dtStatus PlainTileStore::compress(const unsigned char* buffer, const int bufferSize,
                                  unsigned char* compressed, const int maxCompressedSize,
                                  int* compressedSize) {
  return CopyTile(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
}

dtStatus PlainTileStore::decompress(const unsigned char* compressed, const int compressedSize,
                                    unsigned char* buffer, const int maxBufferSize,
                                    int* bufferSize) {
  return CopyTile(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
}

void WalkableFlags::process(dtNavMeshCreateParams* params, unsigned char*,
                            unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = 1;
}

// ---------------------------------------------------------------------------------------------
// The stages

bool NavMeshSystem::Impl::Bake() {
  sourcesChanged = false;
  fromCache = false;
  const NavMeshSettings s = Sane(owner.settings);
  NavGeometry geo = GatherGeometry(sources, s);
  DropMesh();
  if (!geo.anyWalkable) {
    Debug::LogWarning(
        "NavMesh bake: no walkable surface among the navmesh sources; agents stay put");
    return false;
  }
  built = s;
  NavTileGrid grid = GridOver(geo, s);
  if (!MakeTileCache(grid)) return false;
  const uint64_t key = BakeKey(geo, s);
  if (auto tiles = ReadNavCache(key)) {
    fromCache = AddCachedTiles(*tiles);
    if (!fromCache) {
      Debug::LogWarning("NavMesh bake: the cached tiles do not fit; the navmesh is baked again");
      if (!MakeTileCache(grid)) return false;
    }
  }
  if (!fromCache) {
    BuildTiles(geo, grid);
    WriteNavCache(key, StoredTiles());
  }
  for (int ty = 0; ty < grid.th; ++ty)
    for (int tx = 0; tx < grid.tw; ++tx) cache->buildNavMeshTilesAt(tx, ty, mesh.get());
  return FinishMesh();
}

bool NavMeshSystem::Impl::AddCachedTiles(const std::vector<std::string>& tiles) {
  for (const std::string& t : tiles) {
    if (t.size() < sizeof(dtTileCacheLayerHeader)) return false;
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, t.data(), t.size());
    if (dtStatusFailed(cache->addTile(data, static_cast<int>(t.size()), DT_COMPRESSEDTILE_FREE_DATA,
                                      nullptr))) {
      dtFree(data);
      return false;
    }
  }
  return true;
}

std::vector<std::string_view> NavMeshSystem::Impl::StoredTiles() const {
  std::vector<std::string_view> out;
  for (int i = 0; i < cache->getTileCount(); ++i) {
    const dtCompressedTile* t = cache->getTile(i);
    if (t && t->header && t->data)
      out.emplace_back(reinterpret_cast<const char*>(t->data), static_cast<size_t>(t->dataSize));
  }
  return out;
}

void NavMeshSystem::Impl::DropMesh() {
  probe.reset();
  crowd.reset();
  query.reset();
  mesh.reset();
  cache.reset();
  for (auto& a : agents) a->slot = -1;
  for (auto& o : obstacles) o->carve = 0;
}

bool NavMeshSystem::Impl::MakeTileCache(const NavTileGrid& g) {
  const NavMeshSettings& s = built;
  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, g.bmin);
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = s.tileCells;
  tcp.height = s.tileCells;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.maxClimb;
  tcp.maxSimplificationError = 1.3f;
  tcp.maxTiles = g.tw * g.th * kLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;
  cache.reset(dtAllocTileCache());
  if (!cache || dtStatusFailed(cache->init(&tcp, &scratch, &store, &flags))) {
    Debug::LogError("NavMesh bake: the tile cache could not be made");
    Clear();
    return false;
  }
  int tileBits = std::min(Log2(NextPow2(g.tw * g.th * kLayersPerTile)), 14);
  dtNavMeshParams np{};
  dtVcopy(np.orig, g.bmin);
  np.tileWidth = g.tileWorld;
  np.tileHeight = g.tileWorld;
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << (22 - tileBits);
  mesh.reset(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&np))) {
    Debug::LogError("NavMesh bake: the navmesh could not be made");
    Clear();
    return false;
  }
  return true;
}

void NavMeshSystem::Impl::BuildTiles(const NavGeometry& geo, const NavTileGrid& g) {
  const rcConfig cfg = TileConfig(built);
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  std::vector<std::vector<int>> buckets = BucketTriangles(geo, g, border);
  rcContext ctx(false);
  for (int ty = 0; ty < g.th; ++ty) {
    for (int tx = 0; tx < g.tw; ++tx) {
      const auto& bucket = buckets[static_cast<size_t>(ty * g.tw + tx)];
      if (bucket.empty()) continue;
      float tmin[3] = {g.bmin[0] + static_cast<float>(tx) * g.tileWorld - border, g.bmin[1],
                       g.bmin[2] + static_cast<float>(ty) * g.tileWorld - border};
      float tmax[3] = {g.bmin[0] + static_cast<float>(tx + 1) * g.tileWorld + border, g.bmax[1],
                       g.bmin[2] + static_cast<float>(ty + 1) * g.tileWorld + border};
      RecastPtr<rcCompactHeightfield> chf = WalkableField(ctx, geo, bucket, cfg, tmin, tmax);
      if (chf) StoreTileLayers(ctx, *chf, cfg, tx, ty, store, *cache);
    }
  }
}

bool NavMeshSystem::Impl::FinishMesh() {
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

}  // namespace cs
