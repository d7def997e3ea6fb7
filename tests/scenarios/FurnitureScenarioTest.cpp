// A stocked rack moved through the game as a player moves it: the move button, a walk, a quarter
// turn, the release; it stands there with its eight after a restart. And a marker pushed into
// another rack turns red and offers no release. A kill at any frame around the put-down loses
// nothing, and a delivered rack moved twice comes back once, where it was last put down. A rack
// that would cut the desk off is refused, and shoppers find a rack moved while the store is open.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

const char* kStockRack2 =
    "pref set tutsDone int 1\n"
    "scene GamePlay\n"
    "frames 2\n"
    "walk 0 1 1.4\n"
    "frames 3\n"
    "spawn box Hulk_Head\n"
    "wait 2\n"
    "goto Box(Clone)\n"
    "frames 3\n"
    "press _interractButton\n"
    "frames 2\n"
    "press _openBoxButton\n"
    "frames 2\n"
    "goto Rack2/Shelf3\n"
    "frames 3\n";

TEST(FurnitureScenario, AStockedRackMovedAndTurnedStandsThereWithItsEightAfterARestart) {
  TempDir data;
  auto first = PlayLabelled(data.path(), std::string(kStockRack2) +
                                             Repeat("press _interractButton\nframes 3\n", 8) +
                                             "frames 30\n"
                                             "goto 8.2 7.7\n"
                                             "aim Computer\n"
                                             "frames 3\n"
                                             "press _throwButton\n"
                                             "wait 1.5\n"
                                             "goto Fittings/Rack2\n"
                                             "aim Fittings/Rack2\n"
                                             "frames 3\n"
                                             "press _interactFurniture => move\n"
                                             "frames 3\n"
                                             "state => carrying\n"
                                             "walk 0 -1 1.0\n"
                                             "frames 5\n"
                                             "press moveFurnitureRight => turn\n"
                                             "frames 3\n"
                                             "press moveFurnitureLeft => turn back\n"
                                             "frames 3\n"
                                             "press moveFurnitureRight\n"
                                             "frames 3\n"
                                             "state => turned\n"
                                             "active _releaseButton => release offered\n"
                                             "press _releaseButton => release\n"
                                             "active moveFurnitureRight => turn offered after\n"
                                             "wait 2\n"
                                             "objects Furniture => placed\n"
                                             "shelf Rack2/Shelf3 => level\n"
                                             "quit\n");
  EXPECT_EQ(first["move"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(first["carrying"]["state"]["carried"], "Rack2");
  EXPECT_EQ(first["turn"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(first["turn back"], json::parse(R"({"ok":true})"));
  const json& marker = first["turned"]["state"]["placement"];
  EXPECT_EQ(marker["colour"], "green");
  EXPECT_EQ(marker["yaw"], -90);
  EXPECT_EQ(first["release offered"], true);
  EXPECT_EQ(first["release"], json::parse(R"({"ok":true})"));
  // Nothing more is offered while the piece is put down.
  EXPECT_EQ(first["turn offered after"], false);
  auto rack2 = [](const json& objects) {
    for (const json& o : objects)
      if (o["name"] == "Rack2") return o;
    return json();
  };
  json placed = rack2(first["placed"]);
  ASSERT_FALSE(placed.is_null());
  EXPECT_NEAR(placed["position"][0].get<double>(), marker["x"].get<double>(), 1e-3);
  EXPECT_NEAR(placed["position"][2].get<double>(), marker["z"].get<double>(), 1e-3);
  EXPECT_NEAR(placed["yaw"].get<double>(), 270, 0.01);
  EXPECT_EQ(first["level"]["count"], 8);

  auto second = PlayLabelled(data.path(),
                             "scene GamePlay\n"
                             "wait 3.5\n"
                             "objects Furniture => restored\n"
                             "shelf Rack2/Shelf3 => level\n"
                             "quit\n");
  json restored = rack2(second["restored"]);
  ASSERT_FALSE(restored.is_null());
  EXPECT_NEAR(restored["position"][0].get<double>(), marker["x"].get<double>(), 1e-3);
  EXPECT_NEAR(restored["position"][2].get<double>(), marker["z"].get<double>(), 1e-3);
  EXPECT_NEAR(restored["yaw"].get<double>(), 270, 0.01);
  EXPECT_EQ(second["level"]["count"], 8);
  EXPECT_EQ(second["restored"].size(), first["placed"].size());
}

TEST(FurnitureScenario, AMarkerPushedIntoAnotherRackIsRedAndOffersNoRelease) {
  TempDir data;
  auto r = PlayLabelled(data.path(),
                        "pref set tutsDone int 1\n"
                        "scene GamePlay\n"
                        "frames 2\n"
                        "walk 0 1 1.4\n"
                        "frames 3\n"
                        "goto Fittings/Rack2\n"
                        "aim Fittings/Rack2\n"
                        "frames 3\n"
                        "press _interactFurniture\n"
                        "frames 3\n"
                        "walk 0 -1 0.15\n"
                        "walk -1 0 0.7\n"
                        "frames 5\n"
                        "state => pushed\n"
                        "active _releaseButton => release offered\n"
                        "quit\n");
  const json& marker = r["pushed"]["state"]["placement"];
  EXPECT_EQ(marker["colour"], "red");
  EXPECT_THAT(marker["overlapping"].get<std::vector<std::string>>(), ::testing::Contains("Rack1"));
  EXPECT_EQ(marker["refusal"], "the piece would stand in Rack1");
  EXPECT_EQ(r["release offered"], false);
}

TEST(FurnitureScenario, KilledAnyFrameAfterTheReleaseTheRackStandsOnceWithItsEight) {
  // Before the put-down (0.2 s is 12 frames), through the 1.5 s drop (90 frames more) and after
  // the new pose is saved: the old pose with the old contents or the new pose with the new ones,
  // never a lost rack or empty shelves.
  for (int frames :
       {0, 5, 11, 12, 13, 20, 30, 45, 60, 75, 90, 99, 101, 102, 103, 104, 105, 110, 130, 160}) {
    TempDir data;
    PlayLabelled(data.path(),
                 "pref set tutsDone int 1\n"
                 "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head\n"
                 "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int 8\n"
                 "scene GamePlay\n"
                 "wait 2\n"
                 "walk 0 1 1.4\n"
                 "goto Fittings/Rack2\n"
                 "aim Fittings/Rack2\n"
                 "frames 3\n"
                 "press _interactFurniture\n"
                 "walk 0 -1 0.8\n"
                 "press _releaseButton\n" +
                     (frames ? "frames " + std::to_string(frames) + "\n" : std::string()) +
                     "kill\n");
    auto after = PlayLabelled(data.path(),
                              "scene GamePlay\n"
                              "wait 3.5\n"
                              "objects Furniture => pieces\n"
                              "shelf Rack2/Shelf3 => level\n"
                              "quit\n");
    int racks = 0;
    for (const json& o : after["pieces"]) {
      if (o["name"] != "Rack2") continue;
      ++racks;
      // Settled and saved (from about the 104th frame on) it stands at the marker, well in
      // front of its old z; until then it comes back where it stood.
      bool moved = o["position"][2].get<double>() < 7;
      if (frames >= 106) {
        EXPECT_TRUE(moved) << frames << ": " << o.dump();
      } else if (frames < 100) {
        EXPECT_FALSE(moved) << frames << ": " << o.dump();
      }
    }
    EXPECT_EQ(racks, 1) << frames;
    EXPECT_EQ(after["level"]["count"], 8) << frames;
  }
}

TEST(FurnitureScenario, ADeliveredRackMovedTwiceIsOneRackWhereItWasLastPutDown) {
  TempDir data;
  auto first = PlayLabelled(data.path(),
                            "pref set tutsDone int 1\n"
                            "scene GamePlay\n"
                            "frames 2\n"
                            "walk 0 1 1.4\n"
                            "spawn furniture Rack\n"
                            "wait 2\n"
                            "goto Rack\n"
                            "aim Rack\n"
                            "frames 3\n"
                            "press _interactFurniture\n"
                            "walk 0 -1 0.3\n"
                            "walk 1 0 0.6\n"
                            "frames 3\n"
                            "state => first marker\n"
                            "press _releaseButton\n"
                            "wait 2\n"
                            "goto Rack\n"
                            "aim Rack\n"
                            "frames 3\n"
                            "press _interactFurniture\n"
                            "walk -1 0 0.4\n"
                            "frames 3\n"
                            "state => second marker\n"
                            "press _releaseButton\n"
                            "wait 2\n"
                            "objects Furniture => placed\n"
                            "quit\n");
  auto bought = [](const json& objects) {
    std::vector<json> out;
    for (const json& o : objects)
      if (o["name"] == "Rack") out.push_back(o);
    return out;
  };
  const json& last = first["second marker"]["state"]["placement"];
  EXPECT_EQ(first["first marker"]["state"]["placement"]["colour"], "green");
  EXPECT_EQ(last["colour"], "green");
  auto second = PlayLabelled(data.path(),
                             "scene GamePlay\n"
                             "wait 3\n"
                             "objects Furniture => restored\n"
                             "quit\n");
  for (const json* objects : {&first["placed"], &second["restored"]}) {
    std::vector<json> racks = bought(*objects);
    ASSERT_EQ(racks.size(), 1u) << objects->dump();
    EXPECT_NEAR(racks[0]["position"][0].get<double>(), last["x"].get<double>(), 1e-3);
    EXPECT_NEAR(racks[0]["position"][2].get<double>(), last["z"].get<double>(), 1e-3);
  }
  // The store's own pieces stay where they stood.
  for (const json& o : second["restored"]) {
    if (o["name"] == "Rack1") {
      EXPECT_EQ(o["position"], json::parse("[-5.0, 0.0, 8.0]"));
    }
  }
}

TEST(FurnitureScenario, ARackThatWouldCutTheDeskOffIsRedWithTheReasonAndOffersNoRelease) {
  TempDir data;
  // Between the entrance and the desk's first queue place, clear of the desk itself.
  auto r = PlayLabelled(data.path(),
                        "pref set tutsDone int 1\n"
                        "scene GamePlay\n"
                        "frames 2\n"
                        "walk 0 1 1.4\n"
                        "goto Fittings/Rack2\n"
                        "aim Fittings/Rack2\n"
                        "frames 3\n"
                        "press _interactFurniture\n"
                        "goto 1.4 3.0\n"
                        "aim deskApproach\n"
                        "frames 5\n"
                        "state => closing\n"
                        "active _releaseButton => release offered\n"
                        "text placementReasonText => reason shown\n"
                        "goto -3 3\n"
                        "aim deskApproach\n"
                        "frames 5\n"
                        "state => clear\n"
                        "active _releaseButton => release offered when clear\n"
                        "active _placementReason => reason panel when clear\n"
                        "quit\n");
  const json& closing = r["closing"]["state"]["placement"];
  EXPECT_EQ(closing["colour"], "red");
  EXPECT_TRUE(closing["overlapping"].empty()) << closing.dump();
  EXPECT_EQ(closing["refusal"], "the piece would close the way from the entrance to the desk");
  EXPECT_EQ(r["release offered"], false);
  EXPECT_EQ(r["reason shown"], closing["refusal"]);
  EXPECT_EQ(r["clear"]["state"]["placement"]["colour"], "green");
  EXPECT_EQ(r["reason panel when clear"], false);
  EXPECT_EQ(r["release offered when clear"], true);
}

TEST(FurnitureScenario, ShoppersFindARackMovedWhileTheStoreIsOpenAndReachTheDesk) {
  TempDir data;
  std::string script =
      "pref set tutsDone int 1\n"
      "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head\n"
      "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int 8\n"
      "scene GamePlay\n"
      "wait 2\n"
      "goto SignBoard\n"
      "frames 3\n"
      "press _interractButton\n"
      "wait 4\n"
      "customers => before\n"
      "goto Fittings/Rack2\n"
      "aim Fittings/Rack2\n"
      "frames 3\n"
      "press _interactFurniture => move\n"
      "walk 0 -1 0.8\n"
      "press _releaseButton => release\n"
      "frames 13\n"
      "customers => after\n"
      "wait 2\n"
      "objects Furniture => placed\n";
  constexpr int kSamples = 30;  // every 2 s
  for (int i = 0; i < kSamples; ++i) script += "wait 2\ncustomers => t" + std::to_string(i) + "\n";
  script += "quit\n";
  auto out = PlayLabelled(data.path(), script);
  ASSERT_EQ(out["move"], json::parse(R"({"ok":true})"));
  ASSERT_EQ(out["release"], json::parse(R"({"ok":true})"));
  double rackZ = 0;
  for (const json& o : out["placed"])
    if (o["name"] == "Rack2") rackZ = o["position"][2].get<double>();
  ASSERT_LT(rackZ, 7) << "Rack2 was not moved forward";
  // Those on their way to where it stood walk to where it stands once it is put down.
  std::set<std::string> bound;
  for (const json& c : out["before"])
    if (c["targetShelf"] == "Fittings/Rack2/Shelf3" && c["targetZ"].get<double>() > 6.5)
      bound.insert(c["id"].get<std::string>());
  EXPECT_FALSE(bound.empty()) << "no shopper was on its way to Rack2 when it was moved";
  for (const json& c : out["after"])
    if (bound.count(c["id"].get<std::string>())) {
      EXPECT_NEAR(c["targetZ"].get<double>(), rackZ + 1, 0.05) << c.dump();
    }
  // At a stand point of the rack where it now stands (1 m in front of it), and in the queue.
  bool atMovedRack = false, atDesk = false;
  constexpr double kStuck = 20, kSample = 2;
  std::map<std::string, std::pair<double, json>> standingSince;
  for (int i = 0; i < kSamples; ++i) {
    double now = kSample * (i + 1);
    for (const json& c : out["t" + std::to_string(i)]) {
      std::string who = c["id"].get<std::string>() + "#" + std::to_string(c["arrival"].get<int>());
      if (c["state"] == "shopping" && c["arrived"] == true &&
          c["targetShelf"] == "Fittings/Rack2/Shelf3")
        atMovedRack |= std::abs(c["z"].get<double>() - (rackZ + 1)) < 0.05;
      if (c["state"] == "checkout" && c["arrived"] == true) atDesk = true;
      // A shopper on its way stands still no longer than 20 s.
      if (c["state"] != "shopping" || c["arrived"] == true) {
        standingSince.erase(who);
        continue;
      }
      auto [it, fresh] = standingSince.try_emplace(who, now, c);
      const json& then = it->second.second;
      if (!fresh && std::hypot(c["x"].get<double>() - then["x"].get<double>(),
                               c["z"].get<double>() - then["z"].get<double>()) > 0.1)
        it->second = {now, c};
      EXPECT_LE(now - it->second.first, kStuck) << "stuck on its way: " << c.dump();
    }
  }
  EXPECT_TRUE(atMovedRack);
  EXPECT_TRUE(atDesk);
}

}  // namespace
}  // namespace cs::test
