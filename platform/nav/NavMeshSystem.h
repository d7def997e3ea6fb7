#pragma once
// The navigation of one Runtime: the baked mesh, its carved obstacles and the crowd of agents.
// Made on first use and destroyed with the Runtime after its objects. Game code uses NavMesh
// and the components; benchmarks and tests may drive it directly.
#include <memory>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/runtime/Runtime.h"

namespace cs {

class NavMeshAgent;

class NavMeshSystem final : public RuntimeModule {
 public:
  static NavMeshSystem& For(Runtime& rt);
  static NavMeshSystem* Find(Runtime& rt);

  explicit NavMeshSystem(Runtime& rt);
  ~NavMeshSystem() override;
  NavMeshSystem(const NavMeshSystem&) = delete;
  NavMeshSystem& operator=(const NavMeshSystem&) = delete;

  void OnLateFrame() override;
  void OnSceneLoaded() override;

  NavMeshSettings settings;

  bool Bake();
  bool baked() const;
  // The mesh's tiles came from an earlier bake of the same surfaces and settings, kept in the
  // data directory (see NavMeshCache.h).
  bool bakedFromCache() const;
  int polygonCount() const;
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
  // See NavMesh::Reachable.
  std::vector<bool> Reachable(Vector3 from, const std::vector<Vector3>& targets,
                              const NavBox& extra, float reach);
  // Carves and steps the agents by dt seconds (what each frame does with its game time).
  void Update(float dt);
  // No obstacle change is waiting to be cut into the mesh.
  bool obstaclesSettled() const;
  int agentCount() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace cs
