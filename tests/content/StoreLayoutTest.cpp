// Reading the store layout, which players may edit: a bad file is refused with a message that
// names the file, the entry and the field, and the shipped layout loads.
#include <gmock/gmock.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/DataReader.h"
#include "content/EmbeddedData.h"
#include "content/StoreLayout.h"

namespace cs::test {
namespace {

using nlohmann::json;

json ShippedLayout() {
  return json::parse(content::EmbeddedDataFile("store.json").value());
}

// The message the shipped layout, damaged so, is refused with ("accepted" when it is not).
std::string RefusalOf(const std::function<void(json&)>& damage) {
  json j = ShippedLayout();
  damage(j);
  try {
    content::ParseStoreLayout(j.dump(), "store.json");
  } catch (const content::DataError& e) {
    return e.what();
  }
  ADD_FAILURE() << "accepted";
  return "accepted";
}

TEST(StoreLayoutFile, TheShippedLayoutLoads) {
  content::StoreLayout s = content::ParseStoreLayout(ShippedLayout().dump(), "store.json");
  EXPECT_EQ(s.shelfUnits.size(), 3u);
  EXPECT_EQ(s.deliveryPoints.size(), 4u);
  EXPECT_EQ(s.barricades.size(), 3u);
}

TEST(StoreLayoutFile, ABadFileIsRefusedNamingTheField) {
  const struct {
    const char* what;
    std::function<void(json&)> damage;
    const char* field;
  } cases[] = {
      // Beyond what a float holds, a number would become an infinite wall or barricade.
      {"a wall height beyond float range", [](json& j) { j["wallHeight"] = 1e39; }, "wallHeight"},
      {"a barricade beyond float range", [](json& j) { j["expansion"]["barricades"][1] = -1e39; },
       "barricades"},
      {"a wall height that is text", [](json& j) { j["wallHeight"] = "high"; }, "wallHeight"},
      {"a delivery point of two numbers",
       [](json& j) {
         j["deliveryPoints"][0] = json::array({1, 2});
       },
       "deliveryPoints"},
      // Point 0 takes the boxes: alone, no furniture piece would have a point to arrive at.
      {"a single delivery point",
       [](json& j) { j["deliveryPoints"] = json::array({j["deliveryPoints"][0]}); },
       "deliveryPoints"},
      // Racks are 2 m wide: delivered 1.2 m apart, the second stood inside the first.
      {"furniture points 1.2 m apart",
       [](json& j) {
         j["deliveryPoints"][2] = json::array({-6.2, 0, 1.6});
       },
       "deliveryPoints point 1 and deliveryPoints point 2 are 1.20 apart, closer than the "
       "widest piece (2.15)"},
      {"a furniture point beside the box point",
       [](json& j) {
         j["deliveryPoints"][1] = json::array({-3.8, 0, 1.6});
       },
       "deliveryPoints point 0 and deliveryPoints point 1 are 1.20 apart"},
      {"the free box on a furniture point",
       [](json& j) { j["freeBoxOffer"] = j["deliveryPoints"][2]; },
       "deliveryPoints point 2 and freeBoxOffer are 0.00 apart"},
      {"the free piece beside the last furniture point",
       [](json& j) {
         j["freeFurnitureOffer"] = json::array({4.0, 0, 12.5});
       },
       "deliveryPoints point 3 and freeFurnitureOffer are 1.12 apart"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = RefusalOf(c.damage);
    EXPECT_THAT(message, ::testing::StartsWith("store.json"));
    EXPECT_THAT(message, ::testing::HasSubstr(c.field));
  }
}

// Every customer may queue at once: a queue that long standing across the way in from the entrance
// walls the shoppers inside, so such a layout is refused, as is a queue running off the floor,
// into a spot where furniture is delivered, or with places too close for two people.
TEST(StoreLayoutFile, AQueueInTheWayOfTheDoorOrOfDeliveriesOffTheFloorOrTooTightIsRefused) {
  const struct {
    const char* what;
    json front, step;
    const char* field;
    const char* reason;
  } cases[] = {
      {"the front place in the doorway", {0.5, 0, 3}, {0, 0, 0.85}, "queueFront", "entrance"},
      {"a queue across the store in front of the door",
       {4, 0, 3},
       {-0.9, 0, 0},
       "queueStep",
       "queue place 3 stands in the way in from the entrance"},
      // Eight places would fit; the twelfth customer would queue through the back wall.
      {"a queue past the back wall", {8, 0, 3}, {0, 0, 1.2}, "queueStep", "off the shop floor"},
      {"places too close for two people", {4, 0, 3}, {0, 0, 0.4}, "queueStep", "0.6 apart"},
      // The twelfth customer would stand inside a rack delivered to the back delivery point.
      {"a queue into the furniture's delivery point",
       {4, 0, 3},
       {0, 0, 0.85},
       "queueStep",
       "queue place 10 stands where furniture is delivered"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = RefusalOf([&](json& j) {
      j["desk"]["queueFront"] = c.front;
      j["desk"]["queueStep"] = c.step;
    });
    EXPECT_THAT(message, ::testing::HasSubstr(c.field));
    EXPECT_THAT(message, ::testing::HasSubstr(c.reason));
  }
}

// A cashier candidate walks in while the queue may be as long as every customer: a spot whose way
// in from the entrance crosses the queue's line is refused; spots before its front, past its
// back or on the entrance's side of it are taken.
TEST(StoreLayoutFile, ACandidateSpotWhoseWayInCrossesTheQueueIsRefused) {
  const struct {
    const char* what;
    const char* candidate;
    json spot;
    bool refused;
  } cases[] = {
      {"behind the desk beside the queue", "ad", {7.6, 0, 5.4}, true},
      {"behind the desk at the queue's front", "cash", {7.6, 0, 3.0}, true},
      {"on the queue's line", "ad", {4, 0, 6}, true},
      {"before the queue's front, behind the desk", "cash", {7.6, 0, 1.4}, false},
      {"on the entrance's side", "ad", {-7.6, 0, 4.6}, false},
      {"past the queue's back", "ad", {4, 0, 13}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json j = ShippedLayout();
    j["cashiers"][c.candidate]["spot"] = c.spot;
    std::string message = "accepted";
    try {
      content::ParseStoreLayout(j.dump(), "store.json");
    } catch (const content::DataError& e) {
      message = e.what();
    }
    if (c.refused) {
      EXPECT_THAT(message, ::testing::HasSubstr(c.candidate));
      EXPECT_THAT(message, ::testing::HasSubstr("crosses the desk's queue"));
    } else {
      EXPECT_EQ(message, "accepted");
    }
  }
}

// The vehicles' entries: a stop must be one of the bus's own route points, and the message names
// the vehicle's entry and the field.
TEST(StoreLayoutFile, ABadVehicleIsRefusedNamingItsEntry) {
  auto bus = [](json& j) -> json& {
    for (json& v : j["traffic"])
      if (v["kind"] == "bus") return v;
    throw std::runtime_error("the shipped layout has no bus");
  };
  const struct {
    const char* what;
    std::function<void(json&)> damage;
    const char* field;
  } cases[] = {
      {"a stop off the route",
       [&](json& j) {
         bus(j)["stops"][0] = json::array({3, 0, 3});
       },
       "stop 0 is not one of the route's points"},
      {"a stop on another vehicle's route",
       [&](json& j) { bus(j)["stops"][1] = j["traffic"][0]["route"][0]; },
       "stop 1 is not one of the route's points"},
      {"a car with stops", [](json& j) { j["traffic"][0]["stops"] = j["traffic"][0]["route"]; },
       "only the bus stops"},
      {"an empty route", [](json& j) { j["traffic"][1]["route"] = json::array(); }, "route"},
      {"a vehicle of an unknown kind", [](json& j) { j["traffic"][0]["kind"] = "tram"; }, "kind"},
      {"a vehicle standing still", [](json& j) { j["traffic"][0]["speed"] = 0; }, "speed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = RefusalOf(c.damage);
    EXPECT_THAT(message, ::testing::HasSubstr("traffic"));
    EXPECT_THAT(message, ::testing::HasSubstr(c.field));
  }
}

// The pedestrians' entries: every chain point on a sidewalk, a chain kept to one sidewalk (so no
// walk between two points crosses the road), a cap of at least one and spawn distances in order.
TEST(StoreLayoutFile, BadPedestrianOrSceneryEntriesAreRefusedNamingTheField) {
  auto chain = [](json& j, size_t i) -> json& { return j["pedestrians"]["chains"][i]["points"]; };
  const struct {
    const char* what;
    std::function<void(json&)> damage;
    const char* field;
  } cases[] = {
      {"a chain of one point", [&](json& j) { chain(j, 0) = json::array({chain(j, 0)[0]}); },
       "needs at least 2 points"},
      {"a point on the road",
       [&](json& j) {
         chain(j, 1)[1] = json::array({0, 0, -12});
       },
       "point 1 is not on a sidewalk"},
      {"a point inside the store",
       [&](json& j) {
         chain(j, 0)[2] = json::array({2, 0, 5});
       },
       "point 2 is not on a sidewalk"},
      {"a chain crossing to the far sidewalk",
       [&](json& j) {
         chain(j, 2)[1] = json::array({0, 0, -4});
       },
       "point 1 is not on a sidewalk"},
      {"a point beyond the street's end",
       [&](json& j) {
         chain(j, 2)[2] = json::array({45, 0, -17});
       },
       "point 2"},
      {"no chains", [](json& j) { j["pedestrians"]["chains"] = json::array(); }, "chains"},
      {"a cap of nobody", [](json& j) { j["pedestrians"]["cap"] = 0; }, "cap"},
      {"spawn distances reversed",
       [](json& j) {
         j["pedestrians"]["spawnDistance"] = json::array({30, 10});
       },
       "spawnDistance"},
      {"leaving nearer than appearing", [](json& j) { j["pedestrians"]["leaveDistance"] = 20; },
       "leaveDistance"},
      {"a flat scenery volume",
       [](json& j) {
         j["sceneryGroups"][0]["hide"]["size"] = json::array({3, 0, 1});
       },
       "size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = RefusalOf(c.damage);
    EXPECT_THAT(message, ::testing::StartsWith("store.json"));
    EXPECT_THAT(message, ::testing::HasSubstr(c.field));
  }
}

TEST(StoreLayoutFile, TheBusStopsAreItsRoutePoints) {
  content::StoreLayout s = content::ParseStoreLayout(ShippedLayout().dump(), "store.json");
  size_t buses = 0;
  for (const content::VehicleLayout& v : s.traffic) {
    if (!v.bus) continue;
    ++buses;
    ASSERT_FALSE(v.stops.empty());
    for (size_t stop : v.stops) EXPECT_LT(stop, v.route.size());
  }
  EXPECT_EQ(buses, 1u);
}

// Cars that drive one loop never meet: the same speed, and each starts half a loop from the
// last one before it.
TEST(StoreLayoutFile, CarsOnOneLoopDriveAtOneSpeedHalfALoopApart) {
  content::StoreLayout s = content::ParseStoreLayout(ShippedLayout().dump(), "store.json");
  auto length = [](const std::vector<Vector3>& route) {
    float l = 0;
    for (size_t i = 0; i < route.size(); ++i)
      l += Vector3::Distance(route[i], route[(i + 1) % route.size()]);
    return l;
  };
  // Where `other` starts along `route`, when it drives the same loop from one of its points.
  auto startAlong = [](const std::vector<Vector3>& route,
                       const std::vector<Vector3>& other) -> std::optional<float> {
    if (route.size() != other.size()) return std::nullopt;
    for (size_t shift = 0; shift < route.size(); ++shift) {
      bool same = true;
      for (size_t i = 0; i < route.size() && same; ++i)
        same = Vector3::Distance(route[(i + shift) % route.size()], other[i]) < 1e-3f;
      if (!same) continue;
      float along = 0;
      for (size_t i = 0; i < shift; ++i) along += Vector3::Distance(route[i], route[i + 1]);
      return along;
    }
    return std::nullopt;
  };
  int sharing = 0;
  for (size_t a = 0; a < s.traffic.size(); ++a)
    for (size_t b = a + 1; b < s.traffic.size(); ++b) {
      const content::VehicleLayout &first = s.traffic[a], &second = s.traffic[b];
      std::optional<float> along = startAlong(first.route, second.route);
      if (!along) continue;
      ++sharing;
      EXPECT_FLOAT_EQ(first.speed, second.speed) << first.name << ", " << second.name;
      EXPECT_NEAR(*along, length(first.route) / 2, 0.01f) << first.name << ", " << second.name;
    }
  EXPECT_GE(sharing, 1) << "Car1 and Car2 share the road's loop";
}

}  // namespace
}  // namespace cs::test
