// The free offers played through the script driver: both are on the floor when a normal run
// starts, each is claimed with a watched video, and a claimed piece is still the store's after a
// restart while a new offer takes its turn.
#include <gmock/gmock.h>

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
  EXPECT_EQ(second["offers"]["freeOffers"]["furniture"]["name"], "adsFurnitureInstantiated");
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

}  // namespace
}  // namespace cs::test
