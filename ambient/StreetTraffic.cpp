#include "ambient/StreetTraffic.h"

#include "ambient/PedestrianCrowd.h"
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
  // Customers come from a pool made with the scene; it is looked up again now and then in case
  // the pool has grown.
  if ((customerLookup_ -= dt) <= 0) {
    customerLookup_ = 2;
    customers_.clear();
    for (GameObject* npc : GameObject::FindGameObjectsWithTag("NPC")) customers_.emplace_back(*npc);
  }
  people_.others.clear();
  for (const Ref<GameObject>& c : customers_)
    if (c && c->activeInHierarchy()) people_.others.push_back(c->transform().position());
  if (PedestrianCrowd::instance)
    for (const PedestrianCrowd::Walker& w : PedestrianCrowd::instance->walkers())
      if (w.person) people_.others.push_back(w.person->transform().position());
  for (const Ref<CarMoving>& car : cars)
    if (car && car->gameObject().activeInHierarchy()) car->MoveAlongWaypoints(dt, people_);
}

}  // namespace cs
