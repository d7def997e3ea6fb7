// The navigation module: the mesh baked when the sources change, nearest-point queries, and each
// frame's carving and crowd step (the bake is in NavMeshBake.cpp, the crowd in NavCrowd.cpp).
#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/nav/DetourNav.h"

namespace cs {

// ---------------------------------------------------------------------------------------------
// The module

NavMeshSystem& NavMeshSystem::For(Runtime& rt) {
  if (NavMeshSystem* n = rt.FindModule<NavMeshSystem>()) return *n;
  return static_cast<NavMeshSystem&>(rt.AdoptModule(std::make_unique<NavMeshSystem>(rt)));
}

NavMeshSystem* NavMeshSystem::Find(Runtime& rt) {
  // Unlike For, this does not make the module, so the result is null until something has asked
  // For.
  return rt.FindModule<NavMeshSystem>();
}

NavMeshSystem::NavMeshSystem(Runtime& rt) : impl_(std::make_unique<Impl>(rt, *this)) {}
NavMeshSystem::~NavMeshSystem() = default;

void NavMeshSystem::OnLateFrame() {
  // The step comes before the drawing, so the debug lines show the state after this frame's
  // carving and movement.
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
bool NavMeshSystem::bakedFromCache() const {
  return impl_->mesh != nullptr && impl_->fromCache;
}

int NavMeshSystem::polygonCount() const {
  if (!impl_->mesh) return 0;
  const dtNavMesh& m = *impl_->mesh;
  int n = 0;
  // getMaxTiles counts slots, not tiles; a slot without a header is empty.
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
  // FindNearest limits only the horizontal distance, and its box reaches at least 2 up and down.
  // With maxDistance 0.5 and a floor 1.5 straight below, it finds the floor, and this test turns
  // it down.
  if (d > maxDistance) return false;
  hit = {p, d, true};
  return true;
}

void NavMeshSystem::Update(float dt) {
  impl_->EnsureMesh();
  if (!impl_->mesh) return;
  // Obstacles come first, so the agents step on the mesh as this frame's carving left it.
  impl_->UpdateObstacles(dt);
  impl_->UpdateAgents(dt);
}

bool NavMeshSystem::obstaclesSettled() const {
  if (!impl_->cacheSettled) return false;
  // An obstacle that wants to carve but has no cut yet counts as waiting, even when the cache
  // itself has no work left.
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
// The mesh (baked in NavMeshBake.cpp)

NavMeshSystem::Impl::Impl(Runtime& r, NavMeshSystem& o) : rt(r), owner(o) {
  // Detour passes a polygon that shares at least one flag with the include mask, so any polygon
  // with a nonzero flag is accepted.
  filter.setIncludeFlags(0xffff);
  filter.setExcludeFlags(0);
}

NavMeshSystem::Impl::~Impl() {
  Clear();
}

void NavMeshSystem::Impl::Clear() {
  DropMesh();
  // Without a mesh there is nothing to cut, so waiting for obstacles to settle must not hang.
  cacheSettled = true;
}

void NavMeshSystem::Impl::EnsureMesh() {
  if (!sourcesChanged) return;
  // Lowered before the bake, whose result is not looked at here, so a failed bake is not repeated
  // by every call.
  sourcesChanged = false;
  if (sources.empty()) {
    Clear();
    return;
  }
  Bake();
}

bool NavMeshSystem::Impl::FindNearest(Vector3 p, float reach, dtPolyRef& ref,
                                      float* nearest) const {
  ref = 0;
  if (!query) return false;
  const float pos[3] = {p.x, p.y, p.z};
  // Small boxes are tried first, to keep the usual close query cheap. A reach of 3 tries half
  // widths 0.5, 2 and 3, then stops; with a larger reach the box still grows no wider than 50 each
  // way.
  for (float h : {0.5f, 2.f, 8.f, 25.f, 50.f}) {
    float half = std::min(h, reach);
    const float ext[3] = {half, std::max(half, 2.f), half};
    dtPolyRef found = 0;
    float at[3];
    if (dtStatusSucceed(query->findNearestPoly(pos, ext, &filter, &found, at)) && found) {
      float dx = at[0] - p.x, dz = at[2] - p.z;
      // The corners of the square box lie beyond reach (4.24 away for a half width of 3), so the
      // hit must also be inside the circle. The small term allows for rounding.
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
