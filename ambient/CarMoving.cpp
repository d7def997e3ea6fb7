/*
 * Drives a vehicle along its looped route one frame at a time: it picks the target point, tests
 * the lane for people, then steps and turns. Reaching a point goes through the virtual Reached,
 * where the bus turns a stop point into a timed wait. While that wait runs, the shared driving
 * code is not called. A frame that reaches a point does no moving.
 */
#include "ambient/CarMoving.h"

#include "ambient/RouteDriving.h"
#include "platform/log/Debug.h"

namespace cs {

// Needs a non-empty route, since the modulo divides by its size; with 4 points, index 3 wraps to
// 0.
void CarMoving::Advance() {
  currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
}

void CarMoving::MoveAlongWaypoints(float dt, const StreetPeople& people) {
  if (waypoints.empty()) return;
  if (currentWaypointIndex >= static_cast<int>(waypoints.size())) currentWaypointIndex = 0;
  Transform& self = transform();
  Vector3 at = self.position();
  Vector3 target = waypoints[static_cast<size_t>(currentWaypointIndex)]->position();
  Vector3 gap = target - at;
  float d = gap.magnitude();
  // The frame ends here, so waiting_ and playerAhead_ keep the values of the last frame that
  // tested the lane.
  if (d < waypointThreshold) {
    Reached();
    return;
  }
  Vector3 heading = d > 0.00001f ? gap * (1 / d) : Vector3{};
  bool player =
      people.hasPlayer && InLaneAhead(at, heading, people.player, laneReach, laneHalfWidth);
  bool blocked = player;
  for (const Vector3& p : people.others)
    blocked = blocked || InLaneAhead(at, heading, p, laneReach, laneHalfWidth);
  // The horn sounds when the player steps in front, not every frame they stand there.
  if (player && !playerAhead_) {
    ++hornsBlown_;
    if (horn) horn->Play();
    if (hornMark) {
      // Shown afresh, so its own wait starts again.
      hornMark->SetActive(false);
      hornMark->SetActive(true);
    }
    Debug::Log(gameObject().name() + " honks at the player");
  }
  // Stored before the return for a blocked lane; otherwise the horn would sound on each frame the
  // player stands there.
  playerAhead_ = player;
  waiting_ = blocked;
  if (blocked) return;
  self.SetPosition(StepToward(at, target, speed * dt));
  if (heading.sqrMagnitude() > 0)
    self.SetRotation(
        Quaternion::Slerp(self.rotation(), Quaternion::LookRotation(heading), rotationSpeed * dt));
}

void BusMoving::MoveAlongWaypoints(float dt, const StreetPeople& people) {
  if (!isStopped) {
    CarMoving::MoveAlongWaypoints(dt, people);
    return;
  }
  stopLeft_ -= dt;
  if (stopLeft_ > 0) return;
  if (anim) anim->SetEnabled(true);
  // The index leaves the stop point only now. Left on it, the next frame would find the bus within
  // the threshold and start the wait again.
  Advance();
  isStopped = false;
}

// A stop is matched by being the same Transform as the route point, not by its position.
void BusMoving::Reached() {
  Transform* point = waypoints[static_cast<size_t>(currentWaypointIndex)].get();
  bool stop = false;
  for (const Ref<Transform>& s : stoppingWayPoints) stop = stop || s.get() == point;
  if (!stop) {
    Advance();
    return;
  }
  isStopped = true;
  stopLeft_ = kStopSeconds;
  if (anim) anim->SetEnabled(false);
}

}  // namespace cs
