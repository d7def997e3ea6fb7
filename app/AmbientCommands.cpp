#include "app/AmbientCommands.h"

#include "game/GameManager.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

json VehicleJson(const CarMoving& car) {
  Vector3 p = car.transform().position();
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
    return ScriptDriver::Value({{"trafficShown", traffic.shown()}, {"cars", std::move(cars)}});
  });
}

}  // namespace cs
