/*
 * Turns the text of store.json into a StoreLayout and rejects positions and sizes that break the
 * rules checked here. ParseStoreLayout goes through the document section by section: small readers
 * fill one struct each, and cross checks compare sections already read. The reading order
 * therefore matters: the queue check needs the floor, entrance, customer count and delivery spots,
 * the candidates need a checked queue, and the pedestrians need the sidewalks. Code after a call
 * to Fail relies on the rule just tested, so Fail must not return. GameStoreLayout parses the
 * shipped file once and hands out that one constant object.
 */
#include "content/StoreLayout.h"

#include <algorithm>
#include <cmath>

#include "content/DataFiles.h"
#include "content/DataReader.h"
#include "platform/text/Format.h"

namespace cs::content {

namespace {

PlaceLayout Place(const DataReader& r) {
  return {r.Vec3("position"), r.Number("yaw", 0)};
}

ShelfUnitLayout Unit(const DataReader& r, bool fridge) {
  ShelfUnitLayout u;
  u.name = r.Text("name");
  u.position = r.Vec3("position");
  u.yaw = r.Number("yaw", 0);
  u.levels = r.Whole("levels", 1, 8);
  u.slots = r.Whole("slots", 1, 16);
  // Read after levels, which sets its upper bound: levels count from 0, so a unit with 5 levels
  // accepts 0 to 4. A unit without the field gets -1, which matches no level.
  u.clothingLevel = r.Whole("clothingLevel", 0, u.levels - 1, -1);
  u.fridge = fridge;
  return u;
}

std::vector<Vector3> Points(const DataReader& r, const char* field, size_t atLeast) {
  std::vector<Vector3> out;
  for (size_t i = 0, n = r.Count(field); i < n; ++i) out.push_back(r.Entry(field, i).AsVec3());
  if (out.size() < atLeast) r.Fail(field, "needs at least " + std::to_string(atLeast) + " points");
  return out;
}

VehicleLayout Vehicle(const DataReader& r) {
  VehicleLayout v;
  v.name = r.Text("name");
  std::string kind = r.Text("kind");
  if (kind != "car" && kind != "bus") r.Fail("kind", "must be \"car\" or \"bus\"");
  v.bus = kind == "bus";
  // One point is the least a route can have, because the scene places the vehicle at the route's
  // front point.
  v.route = Points(r, "route", 1);
  v.speed = r.Number("speed", 10);
  if (v.speed <= 0) r.Fail("speed", "must be above 0");
  v.color = r.Colour("color");
  if (!v.bus && r.Has("stops")) r.Fail("stops", "only the bus stops");
  for (size_t i = 0, n = r.Has("stops") ? r.Count("stops") : 0; i < n; ++i) {
    Vector3 stop = r.Entry("stops", i).AsVec3();
    // The route's size stands for "not found". On a route of 4 points, a stop lying on point 2
    // ends the search with 2, and one lying on no point leaves 4 and fails. If the route passes a
    // spot twice, the stop takes the first index.
    size_t at = v.route.size();
    for (size_t k = 0; k < v.route.size() && at == v.route.size(); ++k)
      if ((v.route[k] - stop).magnitude() < 0.01f) at = k;
    if (at == v.route.size())
      r.Fail("stops", "stop " + std::to_string(i) + " is not one of the route's points");
    v.stops.push_back(at);
  }
  return v;
}

// Every customer of the scene can queue at once, so the queue as long as that must stand on the
// shop floor, leave room for a person between two places, and keep out of the lane from the
// entrance into the store: a queue standing across it walls the shoppers in.
void CheckQueue(const StoreLayout& s, const DataReader& desk) {
  constexpr float kPerson = 0.6f;      // a shopper's width, with room to spare
  constexpr float kDoorMargin = 0.5f;  // either side of the entrance
  // Only the distance along the floor counts, so a difference in height cannot make up for places
  // that stand too close.
  float step = std::hypot(s.queueStep.x, s.queueStep.z);
  if (step < kPerson) desk.Fail("queueStep", "the places must be at least 0.6 apart");
  // Runs over the customer count, not queuePlaces, because the queue goes on past its last marked
  // place at the same step.
  for (int i = 0; i < s.customers; ++i) {
    Vector3 p = s.queueFront + s.queueStep * static_cast<float>(i);
    std::string place = "queue place " + std::to_string(i);
    // Place 0 depends on queueFront alone, so it blames that field; a later place that fails is
    // put down to the step.
    const char* field = i == 0 ? "queueFront" : "queueStep";
    // floorMin and floorMax are 2D, so their y holds the floor's z.
    if (p.x < s.floorMin.x + kPerson || p.x > s.floorMax.x - kPerson ||
        p.z < s.floorMin.y + kPerson || p.z > s.floorMax.y - kPerson)
      desk.Fail(field, place + " is off the shop floor");
    // Blocks a band around the entrance's x through the whole depth of the store. An entrance 2.6
    // wide gives 1.3 + 0.5, so no place may stand within 1.8 of its centre line.
    if (std::fabs(p.x - s.entranceX) < s.entranceWidth / 2 + kDoorMargin)
      desk.Fail(field, place + " stands in the way in from the entrance");
    // Where a rack or fridge is set down on arrival (square to the walls), nobody could reach
    // the place.
    std::vector<Vector3> arrivals(s.deliveryPoints.begin() + 1, s.deliveryPoints.end());
    // The list holds the delivery points from index 1 on, without point 0, plus the free furniture
    // spot. Skipping the first point is possible because the parser has already insisted on at
    // least 4.
    arrivals.push_back(s.freeFurnitureOffer);
    // A place is blocked when it is near on both axes at once: less than 1.0 + 0.3 = 1.3 away in x
    // and less than 0.4 + 0.3 = 0.7 in z.
    for (Vector3 a : arrivals)
      if (std::fabs(p.x - a.x) < kPieceWidth / 2 + kPerson / 2 &&
          std::fabs(p.z - a.z) < kFridgeDepth / 2 + kPerson / 2)
        desk.Fail(field, place + " stands where furniture is delivered");
  }
}

// Deliveries and free offers are set down at these spots whatever stands there already: two of
// them closer than the widest piece could set a piece into a box or into another piece.
void CheckSpawnSpacing(const StoreLayout& s, const DataReader& root) {
  std::vector<std::pair<std::string, Vector3>> spots;
  for (size_t i = 0; i < s.deliveryPoints.size(); ++i)
    spots.emplace_back("deliveryPoints point " + std::to_string(i), s.deliveryPoints[i]);
  spots.emplace_back("freeBoxOffer", s.freeBoxOffer);
  spots.emplace_back("freeFurnitureOffer", s.freeFurnitureOffer);
  const float reach = WidestPieceReach();
  // Compares each pair once; 4 delivery points and the 2 offers make 6 spots and 15 pairs. The
  // error goes to the later spot of the pair. As the offers come last and carry their field's
  // name, that name serves directly as the field to report.
  for (size_t i = 0; i < spots.size(); ++i)
    for (size_t k = i + 1; k < spots.size(); ++k) {
      float apart =
          std::hypot(spots[i].second.x - spots[k].second.x, spots[i].second.z - spots[k].second.z);
      if (apart < reach)
        root.Fail(spots[k].first.starts_with("deliveryPoints") ? "deliveryPoints"
                                                               : spots[k].first.c_str(),
                  spots[i].first + " and " + spots[k].first + " are " + FormatF2(apart) +
                      " apart, closer than the widest piece (" + FormatF2(reach) + ")");
    }
}

// A candidate walks in through the entrance to its spot while the queue may stand as long as
// every customer: pressed against the queue it never reaches the spot and its offer never opens.
// The way cannot cross the queue's line when the spot lies before the queue's front or past its
// back, or on the entrance's side of the line.
CandidateLayout Candidate(const StoreLayout& s, const DataReader& r) {
  constexpr float kPerson = 0.6f;
  CandidateLayout c{r.Vec3("start"), r.Vec3("spot"), r.Number("spotYaw", 0)};
  // Splits the floor into a direction along the queue and one square to it. The step must not be
  // zero here, which CheckQueue has already made sure of.
  Vector3 along = s.queueStep.normalized();
  Vector3 across{along.z, 0, -along.x};
  // Distance from the first customer's place to the last one's: 12 customers at a step of 0.7 give
  // 11 gaps, so 7.7. A single customer gives 0.
  float length = std::hypot(s.queueStep.x, s.queueStep.z) * static_cast<float>(s.customers - 1);
  auto alongOf = [&](Vector3 p) { return Vector3::Dot(p - s.queueFront, along); };
  auto acrossOf = [&](Vector3 p) { return Vector3::Dot(p - s.queueFront, across); };
  Vector3 door{s.entranceX, 0, s.floorMin.y};
  float a = alongOf(c.spot), b = acrossOf(c.spot), doorSide = acrossOf(door);
  // Either test is enough. With a length of 7.7 the spot passes below -0.6 or above 8.3 along the
  // line; between those it must be over 0.6 off the line, with the same sign as the door.
  bool clearOfEnds = a < -kPerson || a > length + kPerson;
  bool doorsSide = std::fabs(b) > kPerson && (b > 0) == (doorSide > 0);
  if (!clearOfEnds && !doorsSide)
    r.Fail("spot", "the way in from the entrance to the spot crosses the desk's queue");
  return c;
}

VolumeLayout Volume(const DataReader& r) {
  VolumeLayout v{r.Vec3("center"), r.Vec3("size")};
  if (v.size.x <= 0 || v.size.y <= 0 || v.size.z <= 0) r.Fail("size", "must be above 0 each way");
  return v;
}

// Which sidewalk a point stands on, well inside its edges: 1 the store's, 2 the far one, 0 none.
int SidewalkOf(const StoreLayout& s, Vector3 p) {
  constexpr float kMargin = 0.5f;
  if (std::fabs(p.x) > s.streetLength / 2) return 0;
  // Each strip's x and y are its lower and higher z. The margin applies to these long edges only;
  // the street's ends, half its length either side of x = 0, have none.
  if (p.z > s.sidewalk.x + kMargin && p.z < s.sidewalk.y - kMargin) return 1;
  if (p.z > s.farSidewalk.x + kMargin && p.z < s.farSidewalk.y - kMargin) return 2;
  return 0;
}

PedestrianLayout Pedestrians(const DataReader& r, const StoreLayout& s) {
  PedestrianLayout p;
  p.cap = r.Whole("cap", 1, 64, 12);
  p.spawnDistance = r.Vec2("spawnDistance");
  if (p.spawnDistance.x < 0 || p.spawnDistance.y <= p.spawnDistance.x)
    r.Fail("spawnDistance", "must be a nearest distance of 0 or more and a farther farthest");
  // Must lie beyond the farthest spawn distance, or a pedestrian could appear already far enough
  // away to leave.
  p.leaveDistance = r.Number("leaveDistance", 50);
  if (p.leaveDistance <= p.spawnDistance.y)
    r.Fail("leaveDistance", "must be beyond the farthest spawn distance");
  for (size_t i = 0, n = r.Count("chains"); i < n; ++i) {
    DataReader chain = r.Entry("chains", i);
    std::vector<Vector3> points = Points(chain, "points", 2);
    // The first point sets the side for the whole chain. The loop still starts at point 0, so a
    // first point off both sidewalks (side 0) is caught too.
    int side = SidewalkOf(s, points[0]);
    for (size_t k = 0; k < points.size(); ++k)
      if (SidewalkOf(s, points[k]) == 0 || SidewalkOf(s, points[k]) != side)
        chain.Fail("points", "point " + std::to_string(k) +
                                 " is not on a sidewalk, or not on the one of the first point");
    p.chains.push_back(std::move(points));
  }
  if (p.chains.empty()) r.Fail("chains", "needs at least one chain");
  return p;
}

}  // namespace

float WidestPieceReach() {
  // Half of this diagonal is the farthest a piece reaches from its centre, so two pieces at least
  // this far apart cannot overlap whichever way they are turned. With 2.0 by 0.8 it comes to about
  // 2.15.
  return std::hypot(kPieceWidth, std::max(kRackDepth, kFridgeDepth));
}

StoreLayout ParseStoreLayout(std::string_view text, const std::string& fileName) {
  nlohmann::json doc = ParseDataFile(text, fileName);
  DataReader root(doc, fileName);
  StoreLayout s;
  DataReader floor = root.Child("floor");
  s.floorMin = floor.Vec2("min");
  s.floorMax = floor.Vec2("max");
  if (s.floorMax.x - s.floorMin.x < 6 || s.floorMax.y - s.floorMin.y < 6)
    floor.Fail("max", "the shop floor must be at least 6 by 6");
  s.wallHeight = root.Number("wallHeight");
  DataReader entrance = root.Child("entrance");
  s.entranceX = entrance.Number("x");
  s.entranceWidth = entrance.Number("width");
  for (size_t i = 0, n = root.Count("windows"); i < n; ++i) {
    DataReader w = root.Entry("windows", i);
    s.windows.push_back({w.Number("from"), w.Number("to")});
  }
  DataReader exp = root.Child("expansion");
  s.expansionMin = exp.Vec2("min");
  s.expansionMax = exp.Vec2("max");
  s.expansionOpening = exp.Vec2("opening");
  for (size_t i = 0, n = exp.Count("barricades"); i < n; ++i) {
    const auto& z = exp.node()["barricades"][i];
    // Checked before the conversion, so that a wrong entry is reported under its field and not as
    // a bare JSON type error.
    if (!DataReader::IsFloat(z)) exp.Fail("barricades", "must be a list of numbers");
    s.barricades.push_back(z.get<float>());
  }
  s.player = Place(root.Child("player"));
  for (size_t i = 0, n = root.Count("racks"); i < n; ++i)
    s.shelfUnits.push_back(Unit(root.Entry("racks", i), false));
  // Marks where racks end and fridges begin in the shared list. If the size is still the same
  // after the second loop, there are no fridges.
  size_t racks = s.shelfUnits.size();
  for (size_t i = 0, n = root.Count("fridges"); i < n; ++i)
    s.shelfUnits.push_back(Unit(root.Entry("fridges", i), true));
  if (racks < 2) root.Fail("racks", "the store needs at least two racks");
  if (s.shelfUnits.size() == racks) root.Fail("fridges", "the store needs at least one fridge");
  // Reading the front unit relies on the rack count check above. Level 4 is the fifth level, as
  // levels count from 0.
  if (s.shelfUnits.front().levels < 5 || s.shelfUnits.front().clothingLevel != 4)
    root.Entry("racks", 0)
        .Fail("clothingLevel", "the first rack needs five levels, level 4 for clothing");
  DataReader desk = root.Child("desk");
  s.desk = Place(desk);
  s.queuePlaces = desk.Whole("queuePlaces", 8, 20);
  s.deskPlaces = desk.Whole("deskPlaces", 12, 24);
  s.customers = root.Whole("customers", 1, 64);
  s.queueFront = desk.Vec3("queueFront");
  s.queueStep = desk.Vec3("queueStep");
  s.computer = Place(root.Child("computer"));
  s.board = Place(root.Child("board"));
  s.trashBin = root.Child("trashBin").Vec3("position");
  s.deliveryPoints = Points(root, "deliveryPoints", 4);
  s.freeBoxOffer = root.Vec3("freeBoxOffer");
  s.freeFurnitureOffer = root.Vec3("freeFurnitureOffer");
  // Both checks compare sections with one another, so they stay below the reads of the floor,
  // entrance, customers, queue, delivery points and offers.
  CheckSpawnSpacing(s, root);
  CheckQueue(s, desk);
  DataReader cashiers = root.Child("cashiers");
  s.cashCandidate = Candidate(s, cashiers.Child("cash"));
  s.adCandidate = Candidate(s, cashiers.Child("ad"));
  DataReader street = root.Child("street");
  s.sidewalk = street.Vec2("sidewalk");
  s.road = street.Vec2("road");
  s.farSidewalk = street.Vec2("farSidewalk");
  s.streetLength = street.Number("length");
  for (size_t i = 0, n = root.Count("buildings"); i < n; ++i) {
    DataReader b = root.Entry("buildings", i);
    s.buildings.push_back({b.Vec3("position"), b.Vec3("size"), b.Colour("color")});
  }
  s.customerSpawns = Points(root, "customerSpawns", 1);
  s.customerExits = Points(root, "customerExits", 1);
  for (size_t i = 0, n = root.Has("traffic") ? root.Count("traffic") : 0; i < n; ++i)
    s.traffic.push_back(Vehicle(root.Entry("traffic", i)));
  // Needs the sidewalks and street length read above. The section may be left out, which leaves no
  // chains; once present, it must have at least one.
  if (root.Has("pedestrians")) s.pedestrians = Pedestrians(root.Child("pedestrians"), s);
  for (size_t i = 0, n = root.Has("sceneryGroups") ? root.Count("sceneryGroups") : 0; i < n; ++i) {
    DataReader g = root.Entry("sceneryGroups", i);
    s.sceneryGroups.push_back({g.Text("name"), Volume(g.Child("show")), Volume(g.Child("hide"))});
  }
  return s;
}

const StoreLayout& GameStoreLayout() {
  // Built on the first call and kept for the rest of the run. If reading or parsing throws, the
  // static stays unset and the next call tries again.
  static const StoreLayout layout = [] {
    std::string error;
    auto file = ReadDataFile("store.json", &error);
    if (!file)
      throw DataError(error.empty() ? "store.json: the file is missing from the build" : error);
    return ParseStoreLayout(file->text, file->label);
  }();
  return layout;
}

}  // namespace cs::content
