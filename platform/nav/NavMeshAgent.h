#pragma once
// Someone who walks on the navmesh: a customer or a pedestrian. Once enabled on an object that
// stands on (or near) the mesh, the agent steps every frame (after LateUpdate): it follows its
// path, steers around other agents, moves its object and turns it about the vertical axis.
// Setting the object's position from game code moves the agent there. An agent that reaches its
// destination stands exactly on the destination's x and z (for an object without a parent) and
// stays there, however others push, until it is given somewhere else to go.
#include <limits>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;          // m/s
  float acceleration = 8.f;    // m/s^2
  float angularSpeed = 120.f;  // degrees per second of turning towards where it walks
  float stoppingDistance =
      0.f;  // stop this far short of the destination (exact stop if below 0.15)
  float radius = 0.3f;
  float height = 1.8f;
  float baseOffset = 0.f;  // the object stands this far above the mesh
  bool updatePosition = true;
  bool updateRotation = true;
  int avoidanceQuality = 1;  // 0 (cheapest) to 3

  // Walks to the nearest point of the mesh to destination. False, with a log line, for a
  // non-finite destination, one with no mesh within 50 m, or an agent that is not on a mesh
  // (disabled, inactive, or placed too far from it).
  bool SetDestination(Vector3 destination);
  // Where it is going (the point on the mesh), or its position when it has nowhere to go.
  Vector3 destination() const;
  void ResetPath();
  // Jumps to a point on the mesh near position; the path is dropped. False, with a log line,
  // for a non-finite position or one with no mesh near.
  bool Warp(Vector3 position);

  Vector3 velocity() const;
  Vector3 desiredVelocity() const;
  // Along the path to the destination; 0 once there; infinity while the path is being found.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  // Arrived at its destination and standing.
  bool arrived() const;
  bool isOnNavMesh() const;

  bool isStopped() const { return stopped_; }
  // A stopped agent keeps its path and stands (slowing as its acceleration allows).
  void SetStopped(bool stopped);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct NavAccess;
  bool stopped_ = false;
  void* record_ = nullptr;
};

}  // namespace cs
