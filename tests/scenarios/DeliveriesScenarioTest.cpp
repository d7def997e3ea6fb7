// The free offers played through the script driver: both are on the floor when a normal run
// starts, each is claimed with a watched video, and a claimed piece is still the store's after a
// restart, the next piece offered only once its spot is free. Paid racks never land inside one
// another.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "GameProcess.h"
#include "TempDir.h"
#include "core/WorldFiles.h"

namespace cs::test {
namespace {

using nlohmann::json;

TEST(DeliveriesScenario, FreeOffersAreClaimedWithAVideoAndAClaimedPieceStaysAfterARestart) {
  TempDir dir;
  auto first = PlayLabelled(dir.path(),
                            "pref set tutsDone int 1\n"
                            "scene GamePlay\n"
                            "frames 2\n"
                            "deliveries => at start\n"
                            "wait 5\n"
                            "text adsBoxInstantiated/Canvas/adsRemainingTimeText => time left\n"
                            "goto adsBoxInstantiated\n"
                            "frames 3\n"
                            "press _interractButton\n"
                            "ads => box video\n"
                            "wait 2\n"
                            "state => carrying\n"
                            "deliveries => box claimed\n"
                            "press _throwButton\n"
                            "wait 1\n"
                            "goto adsFurnitureInstantiated\n"
                            "frames 3\n"
                            "press _interractButton\n"
                            "ads => furniture video\n"
                            "wait 2\n"
                            "deliveries => furniture claimed\n"
                            "objects Furniture => fittings\n"
                            "quit\n");
  const json& start = first["at start"];
  EXPECT_EQ(start["lines"], json::array());
  EXPECT_EQ(start["queued"], json::array());
  EXPECT_EQ(start["freeOffers"]["box"]["name"], "adsBoxInstantiated");
  EXPECT_EQ(start["freeOffers"]["box"]["secondsLeft"], 60);
  EXPECT_EQ(start["freeOffers"]["furniture"]["name"], "adsFurnitureInstantiated");
  EXPECT_EQ(first["time left"], "00:54");
  EXPECT_EQ(first["box video"]["raised"], json::array({"PickUpObjectReward"}));
  EXPECT_EQ(first["carrying"]["state"]["carried"], "adsBoxInstantiated");
  EXPECT_EQ(first["box claimed"]["freeOffers"]["box"], nullptr);
  EXPECT_EQ(first["furniture video"]["raised"], json::array({"PickFurnitureReward"}));
  EXPECT_EQ(first["furniture claimed"]["freeOffers"]["furniture"], nullptr);
  auto bought = [](const json& fittings) {
    int n = 0;
    for (const json& f : fittings) n += f["path"] == "Rack";
    return n;
  };
  EXPECT_EQ(bought(first["fittings"]), 1);

  auto second = PlayLabelled(dir.path(),
                             "scene GamePlay\n"
                             "wait 3\n"
                             "objects Furniture => fittings\n"
                             "deliveries => offers\n");
  EXPECT_EQ(bought(second["fittings"]), 1);
  // The claimed rack stands where free pieces are offered: the next offer waits for the spot
  // rather than standing inside it.
  EXPECT_EQ(second["offers"]["freeOffers"]["furniture"], nullptr);
  EXPECT_EQ(second["offers"]["freeOffers"]["box"]["name"], "adsBoxInstantiated");
}

// A box paid for and still on its way when the game closed: its record (written at payment, with
// the count 9 a payment records) brings it back at the delivery point holding what a delivered box
// holds.
TEST(DeliveriesScenario, APaidBoxNotYetArrivedComesBackAfterARestartWithEight) {
  TempDir dir;
  GameData paid;
  paid.instantiatedObjects.push_back({"Hulk_Head", {}, Quaternion::identity(), 9});
  WriteBytes(dir.path() / "gamedata.json", WriteGameData(paid));
  auto run = PlayLabelled(dir.path(),
                          "pref set tutsDone int 1\n"
                          "scene GamePlay\n"
                          "wait 3\n"
                          "objects box => boxes\n"
                          "goto Box(Clone)\n"
                          "frames 3\n"
                          "text Box(Clone)/Canvas/count => count\n");
  int delivered = 0;
  for (const json& b : run["boxes"]) delivered += b["name"] == "Box(Clone)";
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(run["count"], "8");
}

TEST(DeliveriesScenario, FromStoredLevelEightTheFreeFurnitureTakesTurnsThroughThreePieces) {
  TempDir dir;
  // An offer is left unclaimed each time: the next comes 130 s after the last.
  auto run = PlayLabelled(dir.path(),
                          "pref set tutsDone int 1\n"
                          "pref set _level int 8\n"
                          "scene GamePlay\n"
                          "frames 2\n"
                          "deliveries => 0\n"
                          "wait 131\n"
                          "deliveries => 1\n"
                          "wait 130\n"
                          "deliveries => 2\n"
                          "wait 130\n"
                          "deliveries => 3\n"
                          "quit\n");
  std::vector<std::string> offered;
  for (const char* turn : {"0", "1", "2", "3"}) {
    const json& piece = run[turn]["freeOffers"]["furniture"];
    offered.push_back(piece.is_null() ? "-" : piece.value("piece", std::string("?")));
  }
  EXPECT_THAT(offered, ::testing::ElementsAre("Rack", "Fridge", "Wide_Rack", "Rack"));
}

// The bought racks standing in the store: x and z of each.
std::vector<std::pair<double, double>> BoughtRacks(const json& fittings) {
  std::vector<std::pair<double, double>> racks;
  for (const json& f : fittings)
    if (f["path"] == "Rack")
      racks.emplace_back(f["position"][0].get<double>(), f["position"][2].get<double>());
  return racks;
}

// No two stand in each other: a rack is 2 m wide.
void ExpectApart(const std::vector<std::pair<double, double>>& racks) {
  for (size_t i = 0; i < racks.size(); ++i)
    for (size_t k = i + 1; k < racks.size(); ++k)
      EXPECT_GE(std::hypot(racks[i].first - racks[k].first, racks[i].second - racks[k].second), 2)
          << i << " and " << k;
}

// Four racks bought at once and brought by a video find three furniture points: the fourth
// waits rather than landing inside the first, still waits after a restart (its record kept as
// paid), and arrives once a rack is moved off a point; each rack comes back once, where it
// stands, its record following it.
TEST(DeliveriesScenario, AFourthRackWaitsForAFreePointAndEveryRackStandsApartThroughRestarts) {
  TempDir dir;
  auto first = PlayLabelled(dir.path(),
                            "pref set tutsDone int 1\n"
                            "pref set PREF_MONEY_COUNT float 1000\n"
                            "scene GamePlay\n"
                            "frames 3\n"
                            "press storeBasketButton\n"
                            "press tab1\n" +
                                Repeat("press Rack/PlusFunctionality\n", 3) +
                                "press Rack/buyButton\n"
                                "press BuyAllProducts\n"
                                "press OnClose\n"
                                "ads fill\n"
                                "press InstantCallingAds\n"
                                "wait 12\n"
                                "objects Furniture => arrived\n"
                                "deliveries => waiting\n"
                                "quit\n");
  EXPECT_EQ(BoughtRacks(first["arrived"]).size(), 3u);
  ExpectApart(BoughtRacks(first["arrived"]));
  EXPECT_EQ(first["waiting"]["arrivingNow"], json::array({"Rack"}));

  auto second = PlayLabelled(dir.path(),
                             "scene GamePlay\n"
                             "wait 3\n"
                             "objects Furniture => restored\n"
                             "deliveries => still waiting\n"
                             // The rack at the first furniture point, moved off it.
                             "goto Rack\n"
                             "aim Rack\n"
                             "frames 3\n"
                             "press _interactFurniture\n"
                             "walk 0 -1 0.6\n"
                             "frames 3\n"
                             "press _releaseButton\n"
                             "wait 3\n"
                             "objects Furniture => all four\n"
                             "deliveries => none waiting\n"
                             "quit\n");
  EXPECT_EQ(BoughtRacks(second["restored"]), BoughtRacks(first["arrived"]));
  EXPECT_EQ(second["still waiting"]["queued"],
            json::parse(R"([{"item":"Rack","kind":"furniture"}])"));
  std::vector<std::pair<double, double>> four = BoughtRacks(second["all four"]);
  EXPECT_EQ(four.size(), 4u);
  ExpectApart(four);
  EXPECT_EQ(second["none waiting"]["queued"], json::array());

  auto third = PlayLabelled(dir.path(),
                            "scene GamePlay\n"
                            "wait 3\n"
                            "objects Furniture => restored\n"
                            "deliveries => waiting\n"
                            "quit\n");
  std::vector<std::pair<double, double>> back = BoughtRacks(third["restored"]);
  std::sort(back.begin(), back.end());
  std::sort(four.begin(), four.end());
  ASSERT_EQ(back.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(back[i].first, four[i].first, 1e-3);
    EXPECT_NEAR(back[i].second, four[i].second, 1e-3);
  }
  EXPECT_EQ(third["waiting"]["queued"], json::array());
}

}  // namespace
}  // namespace cs::test
