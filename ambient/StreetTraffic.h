#pragma once
// The traffic on the road outside: one scene group (`TrafficCars`) holding the cars and the bus.
// The group stays hidden through the guided run and is shown when the double-speed offer first
// comes up: at a normal start, or when the guided run ends.
#include <vector>

#include "ambient/CarMoving.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace cs {

class PedestrianCrowd;
class RunState;

class StreetTraffic : public Component {
 public:
  Ref<GameObject> TrafficCars;
  std::vector<Ref<CarMoving>> cars;  // the bus among them
  // The run, whose guided part keeps the street empty, and the people on the sidewalks the cars
  // wait for.
  Ref<RunState> run;
  Ref<PedestrianCrowd> crowd;

  // Shows the group; its vehicles drive from then on.
  void Show();
  bool shown() const { return TrafficCars && TrafficCars->activeSelf(); }
  // One frame of the street: every vehicle drives, waiting for whoever stands in its lane.
  void Step(float dt);

 private:
  Ref<GameObject> player_;
  float playerLookup_ = 0;  // seconds until the next search for a player not found
  std::vector<Ref<GameObject>> customers_;
  float customerLookup_ = 0;
  StreetPeople people_;
};

}  // namespace cs
