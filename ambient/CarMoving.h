#pragma once
// A car looping its route along the road, and the bus, which also waits at its stops. Each waits
// while a person stands in the lane ahead and drives on once the way is clear, so nobody is pushed;
// a player stepping in front of one gets its horn once.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace cs {

// Who is on the street this frame, as seen by the vehicles.
struct StreetPeople {
  bool hasPlayer = false;
  Vector3 player;
  std::vector<Vector3> others;  // customers and pedestrians
};

class CarMoving : public Component {
 public:
  std::vector<Ref<Transform>> waypoints;
  float speed = 10;
  float rotationSpeed = 5;
  float waypointThreshold = 1;
  int currentWaypointIndex = 0;
  Ref<AudioSource> horn;
  Ref<GameObject> hornMark;  // shown over the roof when it honks; hides itself
  // How far ahead of its centre, and how wide, the lane is in which a person makes it wait.
  float laneReach = 5;
  float laneHalfWidth = 1.4f;

  // One frame on the route.
  virtual void MoveAlongWaypoints(float dt, const StreetPeople& people);
  // Waiting for a person in the lane (a bus at its stop is not waiting, it is stopped).
  bool waiting() const { return waiting_; }
  int hornsBlown() const { return hornsBlown_; }

 protected:
  // The route point driven to has been reached; the car goes on to the next.
  virtual void Reached() { Advance(); }
  void Advance();

 private:
  bool waiting_ = false;
  bool playerAhead_ = false;
  int hornsBlown_ = 0;
};

class BusMoving : public CarMoving {
 public:
  static constexpr float kStopSeconds = 10;
  std::vector<Ref<Transform>> stoppingWayPoints;
  Ref<Animator> anim;  // the wheels, paused during a stop
  bool isStopped = false;

  void MoveAlongWaypoints(float dt, const StreetPeople& people) override;

 protected:
  void Reached() override;

 private:
  float stopLeft_ = 0;
};

}  // namespace cs
