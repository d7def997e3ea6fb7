/*
 * Answers the `ambient` script command with a JSON snapshot of the street, read from the live
 * scene each time the command runs. The vehicles and walkers are reached through the game
 * manager's traffic, the scenery groups by their names in the store layout. Without a game manager
 * the command fails with an error.
 */
#include "app/AmbientCommands.h"

#include "ambient/PedestrianCrowd.h"
#include "content/StoreLayout.h"
#include "game/GameManager.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

json VehicleJson(const CarMoving& car) {
  Vector3 p = car.transform().position();
  // Null for a plain car, which then reports `stopped` as false; its waiting for a person shows in
  // `waiting` alone.
  const auto* bus = dynamic_cast<const BusMoving*>(&car);
  return {{"name", car.gameObject().name()},
          {"bus", bus != nullptr},
          {"position", {p.x, p.y, p.z}},
          {"waypoint", car.currentWaypointIndex},
          {"stopped", bus ? bus->isStopped : false},
          {"waiting", car.waiting()},
          {"horns", car.hornsBlown()}};
}

}  // namespace

void RegisterAmbientCommands(ScriptDriver& driver) {
  driver.Register("ambient", [](const ScriptDriver::Args&, const std::string&) {
    if (!GameManager::instance) throw CommandError("there is no street in this scene");
    const StreetTraffic& traffic = *GameManager::instance->traffic;
    json cars = json::array();
    for (const Ref<CarMoving>& car : traffic.cars)
      if (car) cars.push_back(VehicleJson(*car));
    json people = json::array();
    const PedestrianCrowd* crowd = traffic.crowd.get();
    if (crowd)
      for (const PedestrianCrowd::Walker& w : crowd->walkers()) {
        if (!w.person) continue;
        Vector3 p = w.person->transform().position();
        people.push_back(
            {{"name", w.person->name()}, {"walk", w.walk}, {"position", {p.x, p.y, p.z}}});
      }
    json scenery = json::object();
    for (const content::SceneryGroupLayout& g : content::GameStoreLayout().sceneryGroups) {
      // A group that cannot be found reads false, the same as a hidden one.
      GameObject* group = GameObject::Find(g.name);
      scenery[g.name] = group && group->activeSelf();
    }
    json out = {{"trafficShown", traffic.shown()}, {"cars", std::move(cars)}};
    out["pedestrians"] = std::move(people);
    // With no crowd the list above stays empty and both numbers are 0, so the keys are present
    // either way.
    out["pedestrianCap"] = crowd ? crowd->maxAlive : 0;
    out["pedestriansLeftStuck"] = crowd ? crowd->leftStuck() : 0;
    out["scenery"] = std::move(scenery);
    return ScriptDriver::Value(std::move(out));
  });
}

}  // namespace cs
