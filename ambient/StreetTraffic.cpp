#include "ambient/StreetTraffic.h"

#include "ambient/PedestrianCrowd.h"
#include "core/RunState.h"

namespace cs {

void StreetTraffic::Show() {
  if (TrafficCars) TrafficCars->SetActive(true);
}

void StreetTraffic::Step(float dt) {
  // The guided run ends in the deliveries, below the street; the traffic follows its end here.
  if (!shown() && run && !run->isTutorial) Show();
  if (!shown()) return;
  // A scene without a player (a benchmark's) is searched once a second, not every frame.
  if (!player_ && (playerLookup_ -= dt) <= 0) {
    playerLookup_ = 1;
    player_ = Ref<GameObject>(GameObject::FindWithTag("Player"));
  }
  people_.hasPlayer = static_cast<bool>(player_);
  if (player_) people_.player = player_->transform().position();
  // The customers out and about are looked up twice a second (a search of the whole scene is too
  // dear for every frame); one who has just come out goes unseen by the cars for that long at most.
  if ((customerLookup_ -= dt) <= 0) {
    customerLookup_ = 0.5f;
    customers_.clear();
    for (GameObject* npc : GameObject::FindGameObjectsWithTag("NPC")) customers_.emplace_back(*npc);
  }
  people_.others.clear();
  for (const Ref<GameObject>& c : customers_)
    if (c && c->activeInHierarchy()) people_.others.push_back(c->transform().position());
  if (crowd)
    for (const PedestrianCrowd::Walker& w : crowd->walkers())
      if (w.person) people_.others.push_back(w.person->transform().position());
  for (const Ref<CarMoving>& car : cars)
    if (car && car->gameObject().activeInHierarchy()) car->MoveAlongWaypoints(dt, people_);
}

}  // namespace cs
