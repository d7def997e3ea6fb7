#include "ambient/StreetTraffic.h"

#include "core/RunState.h"

namespace cs {

void StreetTraffic::Show() {
  if (TrafficCars) TrafficCars->SetActive(true);
}

void StreetTraffic::Step(float dt) {
  // The guided run ends in the deliveries, below the street; the traffic follows its end here.
  if (!shown() && RunState::instance && !RunState::instance->isTutorial) Show();
  if (!shown()) return;
  if (!player_) player_ = Ref<GameObject>(GameObject::FindWithTag("Player"));
  people_.hasPlayer = static_cast<bool>(player_);
  if (player_) people_.player = player_->transform().position();
  for (const Ref<CarMoving>& car : cars)
    if (car && car->gameObject().activeInHierarchy()) car->MoveAlongWaypoints(dt, people_);
}

}  // namespace cs
