#pragma once
// Where people can walk. The navmesh is baked from the static colliders under NavMeshSource
// components (floors and streets as walkable, walls, counters and racks as obstacles) when a scene
// has loaded, and again whenever sources have come or gone since (at the next navigation update,
// or as soon as an agent or a query needs it). A full bake takes a noticeable moment, so
// furniture that moves at run time is a NavMeshObstacle instead: it cuts its footprint out of the
// mesh within a few frames of coming to rest, and agents walk around it.
//
// Navigation runs once per frame after LateUpdate: obstacles are carved, then every agent steps
// and its object is moved (see NavMeshAgent).
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

struct NavMeshSettings {
  float agentRadius = 0.3f;    // how far agents keep from walls and obstacles
  float agentHeight = 1.8f;    // headroom an agent needs
  float maxClimb = 0.3f;       // a ledge this high is still a step
  float maxSlope = 45.f;       // degrees
  float cellSize = 0.1f;       // detail across the floor, metres
  float cellHeight = 0.0625f;  // detail in height; floors at multiples of it are met exactly
  int tileCells = 32;          // tile edge in cells: what one obstacle move rebuilds
  int maxObstacles = 256;
};

struct NavMeshHit {
  Vector3 position;    // on the mesh
  float distance = 0;  // from the point asked about
  bool hit = false;
};

// A box standing on the floor, turned about the vertical axis by yaw degrees: something that
// could stand there, asked about before it does.
struct NavBox {
  Vector3 center;
  Vector3 half;
  float yaw = 0;
};

class NavMesh {
 public:
  // Bakes the current runtime's mesh now. False (with a log line) when no walkable surface exists.
  static bool Bake();
  // The nearest point of the mesh within maxDistance of source.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
  // Which of targets a walker starting at from could reach if extra stood where it says, besides
  // every obstacle cut now. A point counts when the floor reached comes within reach metres of
  // it. Asked of a copy of the mesh: the agents walk on as before. Empty when there is no mesh.
  static std::vector<bool> Reachable(Vector3 from, const std::vector<Vector3>& targets,
                                     const NavBox& extra, float reach = 0.05f);
  // Used by the next bake; change before the scene loads.
  static NavMeshSettings& settings();
};

enum class NavArea { Walkable, Obstacle };

// Marks the colliders on its object and below it (down to another NavMeshSource) for the bake.
// Triggers, colliders under a Rigidbody and colliders under a NavMeshObstacle are left out.
class NavMeshSource final : public Component {
 public:
  explicit NavMeshSource(NavArea area_ = NavArea::Walkable) : area(area_) {}
  NavArea area;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A box (in its object's local space, y up) that agents walk around. Only its turn about the
// vertical axis counts.
class NavMeshObstacle final : public Component {
 public:
  explicit NavMeshObstacle(Vector3 size_ = {1, 1, 1}, Vector3 center_ = {})
      : center(center_), size(size_) {}
  Vector3 center;
  Vector3 size;
  bool carving = true;
  // While it moves it cuts nothing; once it has rested for carvingTimeToStationary it cuts its
  // footprint (a rack carried by the player does not rebuild the mesh every frame).
  bool carveOnlyStationary = true;
  float carvingMoveThreshold = 0.1f;
  float carvingTimeToStationary = 0.3f;

  // True while its footprint is cut out of the mesh.
  bool carved() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct NavAccess;
  void* record_ = nullptr;
};

}  // namespace cs
