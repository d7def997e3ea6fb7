// A stocked rack moved through the game as a player moves it: the move button, a walk, a quarter
// turn, the release; it stands there with its eight after a restart. And a marker pushed into
// another rack turns red and offers no release. A kill at any frame around the put-down loses
// nothing, and a delivered rack moved twice comes back once, where it was last put down. A rack
// that would cut the desk off, stand on a delivery spot or share a level's key is refused, and
// shoppers find a rack moved while the store is open. A box is not picked up while moving one.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>

#include "GameProcess.h"
#include "StoreScripts.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

const std::string kStockRack2 = std::string(
                                    "pref set tutsDone int 1\n"
                                    "scene GamePlay\n"
                                    "frames 2\n") +
                                kOpenBoxAtRack2Shelf3;

// A normal run with Rack2 taken up to be moved; the script goes on with the marker.
const std::string kCarryRack2 =
    "scene GamePlay\n"
    "frames 2\n"
    "walk 0 1 1.4\n"
    "goto Fittings/Rack2\n"
    "aim Fittings/Rack2\n"
    "frames 3\n"
    "press _interactFurniture\n";

// A save from before such poses were refused: Rack2 back to back with Fridge1, both top levels
// rounding to one key that holds 8.
const std::string kRack2SharingWithFridge1 =
    "pref set tutsDone int 1\n"
    "pref set \"piecePose Rack2\" string 3 0 9.53 180\n"
    "pref set \"piecePose Fridge1\" string 3 0 10.3 0\n"
    "pref set \"Shelf1(3.00, 2.00, 10.00)product\" string Hulk_Head\n"
    "pref set \"Shelf1(3.00, 2.00, 10.00)Count\" int 8\n";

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

// Rack1 stands at x -5 and Rack2's levels are at x -2, both near z 8, as the figures in the other
// tests show. The walk along -x therefore carries the marker into Rack1, while the short step
// along -z before it leaves the two still level enough to collide.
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
  // Other pieces may overlap too without failing this line, but the refusal checked next has to
  // name Rack1.
  EXPECT_THAT(marker["overlapping"].get<std::vector<std::string>>(), ::testing::Contains("Rack1"));
  EXPECT_EQ(marker["refusal"], "the piece would stand in Rack1");
  EXPECT_EQ(r["release offered"], false);
}

TEST(FurnitureScenario, QuitOrKilledAnyFrameAfterTheReleaseTheRackStandsOnceWithItsEight) {
  // Before the put-down (0.2 s is 12 frames), through the 1.5 s drop (90 frames more) and after
  // it: the old pose with the old contents until the put-down, the new pose with them from the
  // put-down on, never a lost rack or empty shelves. A quick quit keeps the move as a kill does.
  for (const char* stop : {"kill", "quit"})
    for (int frames : {0, 5, 11, 13, 20, 30, 45, 60, 75, 90, 99, 101, 103, 105, 110, 130, 160}) {
      SCOPED_TRACE(std::string(stop) + " after " + std::to_string(frames) + " frames");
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
                       (frames ? "frames " + std::to_string(frames) + "\n" : std::string()) + stop +
                       "\n");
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
        // Put down, it stands at the marker, well in front of its old z.
        bool moved = o["position"][2].get<double>() < 7;
        EXPECT_EQ(moved, frames >= 13) << o.dump();
      }
      EXPECT_EQ(racks, 1);
      EXPECT_EQ(after["level"]["count"], 8);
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
                            // Clear of the spot it was delivered to, where the next one lands.
                            "walk 0 -1 0.6\n"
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
  auto r = PlayLabelled(data.path(), "pref set tutsDone int 1\n" + kCarryRack2 +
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
  // `before` is sampled ahead of the move and `after` 13 frames past the release, one more than
  // the 12 frames (0.2 s) that precede the put-down, so it shows targets just after they should
  // have changed.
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
  // Appends samples labelled t0 to t29, which the loop further down reads by the same names;
  // together they cover 60 s of play.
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
  // Picks the shoppers bound for the rack's third level at its old place, near z 8, and remembers
  // their ids.
  for (const json& c : out["before"])
    if (c["targetShelf"] == "Fittings/Rack2/Shelf3" && c["targetZ"].get<double>() > 6.5)
      bound.insert(c["id"].get<std::string>());
  // Without this, an empty set would let the next loop pass without checking anyone.
  EXPECT_FALSE(bound.empty()) << "no shopper was on its way to Rack2 when it was moved";
  for (const json& c : out["after"])
    if (bound.count(c["id"].get<std::string>())) {
      EXPECT_NEAR(c["targetZ"].get<double>(), rackZ + 1, 0.05) << c.dump();
    }
  // At a stand point of the rack where it now stands (1 m in front of it), and in the queue.
  bool atMovedRack = false, atDesk = false;
  // `kSample` has to equal the `wait 2` between samples in the script, or the standing times
  // computed below are wrong.
  constexpr double kStuck = 20, kSample = 2;
  // Holds, per shopper, when and where it was last seen to have moved.
  std::map<std::string, std::pair<double, json>> standingSince;
  for (int i = 0; i < kSamples; ++i) {
    double now = kSample * (i + 1);
    for (const json& c : out["t" + std::to_string(i)]) {
      // The arrival number is part of the key, so the same id with another arrival starts its own
      // clock.
      std::string who = c["id"].get<std::string>() + "#" + std::to_string(c["arrival"].get<int>());
      if (c["state"] == "shopping" && c["arrived"] == true &&
          c["targetShelf"] == "Fittings/Rack2/Shelf3")
        atMovedRack |= std::abs(c["z"].get<double>() - (rackZ + 1)) < 0.05;
      if (c["state"] == "checkout" && c["arrived"] == true) atDesk = true;
      // A shopper on its way stands still no longer than 20 s.
      if (c["state"] != "shopping" || c["arrived"] == true) {
        // Dropping the entry makes the shopper's next walk start from zero, so time spent at a
        // shelf or in the queue is not held against it.
        standingSince.erase(who);
        continue;
      }
      // An existing entry is kept, so distance is measured from the remembered spot and not from
      // the previous sample. Creeping 0.06 in a straight line per sample thus counts as movement
      // at the second one, at 0.12.
      auto [it, fresh] = standingSince.try_emplace(who, now, c);
      const json& then = it->second.second;
      if (!fresh && std::hypot(c["x"].get<double>() - then["x"].get<double>(),
                               c["z"].get<double>() - then["z"].get<double>()) > 0.1)
        it->second = {now, c};
      // A shopper last seen moving at 10 s may still stand there at 30 s (20 s), but fails at 32
      // s.
      EXPECT_LE(now - it->second.first, kStuck) << "stuck on its way: " << c.dump();
    }
  }
  // One sighting in any sample is enough for each flag, and the two need not be the same shopper.
  EXPECT_TRUE(atMovedRack);
  EXPECT_TRUE(atDesk);
}

// Fridge1 set against where Rack2 is carried: Rack2's top level there would round to the same
// key as Fridge1's (Shelf1(3.00, 2.00, 10.00)), and the two would come back with one set of
// products between them. The marker is red with that reason; a little further off it is green.
TEST(FurnitureScenario, APoseWhereALevelWouldShareItsKeyWithAnotherPiecesIsRefusedWithTheReason) {
  TempDir data;
  auto r = PlayLabelled(data.path(),
                        "pref set tutsDone int 1\n"
                        "pref set \"piecePose Fridge1\" string 3 0 10.45 0\n" +
                            kCarryRack2 +
                            "goto 3 7.6\n"
                            "frames 5\n"
                            "state => sharing\n"
                            "active _releaseButton => release offered\n"
                            "text placementReasonText => reason shown\n"
                            "goto 1.0 7.6\n"
                            "frames 5\n"
                            "state => apart\n"
                            "quit\n");
  const json& sharing = r["sharing"]["state"]["placement"];
  EXPECT_NEAR(sharing["z"].get<double>(), 9.6, 0.05);
  EXPECT_EQ(sharing["colour"], "red");
  EXPECT_TRUE(sharing["overlapping"].empty()) << sharing.dump();
  const std::string reason =
      "the piece's Shelf1 would be saved as one with Fridge1's Shelf1: move it a little";
  EXPECT_EQ(sharing["refusal"], reason);
  EXPECT_EQ(r["release offered"], false);
  EXPECT_EQ(r["reason shown"], reason);
  EXPECT_EQ(r["apart"]["state"]["placement"]["colour"], "green");
}

// Saves from before such poses were refused: Rack2 back to back with Fridge1, both top levels
// under one key holding 8. The 8 go back to the level registered first (Rack2's) only, the log
// names both, and the load writes nothing: the key still says 8, through a second restart too.
TEST(FurnitureScenario, AKeySharedInOlderSavesGoesBackToTheFirstLevelOnlyAndIsNotRewritten) {
  TempDir data;
  const std::string look =
      "scene GamePlay\n"
      "wait 3\n"
      "shelf Rack2/Shelf1 => rack\n"
      "shelf Fridge1/Shelf1 => fridge\n"
      "pref get Shelf1(3.00, 2.00, 10.00)Count => kept\n"
      "quit\n";
  for (const std::string& script : {kRack2SharingWithFridge1 + look, look}) {
    auto r = PlayLabelled(data.path(), script);
    EXPECT_EQ(r["rack"]["count"], 8);
    EXPECT_EQ(r["fridge"]["count"], 0);
    EXPECT_EQ(r["kept"], 8);
  }
  EXPECT_THAT(ReadBytes(data.path() / "cornershop.log"),
              ::testing::HasSubstr("Rack2/Shelf1 and Fridge1/Shelf1 share the saved key "
                                   "Shelf1(3.00, 2.00, 10.00)"));
}

// Stocking the level that came back empty would write over the key the other level's products
// are kept under: it is refused until one of the two is moved.
TEST(FurnitureScenario, TheLevelThatCameBackEmptyFromASharedKeyTakesNoStock) {
  TempDir data;
  auto r = PlayLabelled(data.path(), kRack2SharingWithFridge1 +
                                         "scene GamePlay\n"
                                         "frames 2\n"
                                         "walk 0 1 1.4\n"
                                         "spawn box Hulk_Head\n"
                                         "wait 2\n"
                                         "goto Box(Clone)\n"
                                         "frames 3\n"
                                         "press _interractButton\n"
                                         "press _openBoxButton\n"
                                         "frames 2\n"
                                         "goto Fridge1/Shelf1\n"
                                         "aim Fridge1/Shelf1\n"
                                         "frames 3\n"
                                         "press _interractButton => stock\n"
                                         "frames 30\n"
                                         "shelf Fridge1/Shelf1 => fridge\n"
                                         "pref get Shelf1(3.00, 2.00, 10.00)Count => kept\n"
                                         "quit\n");
  EXPECT_EQ(r["stock"], json::parse(R"({"ok":true,"refused":"this shelf is saved as one with )"
                                    R"(Rack2's: move one of the two a little first"})"));
  EXPECT_EQ(r["fridge"]["count"], 0);
  EXPECT_EQ(r["kept"], 8);
}

// The same older save with a bought rack registered after Fridge1: the fridge's level holds the
// key. Moving the empty rack away leaves the key with the fridge's products rather than deleting
// it, so after a restart they are still there, once.
TEST(FurnitureScenario, MovingAwayThePieceThatSharedAKeyLeavesTheOtherPiecesProductsSaved) {
  TempDir data;
  WriteBytes(data.path() / "gamedata.json",
             R"({"instantiatedObjects":[{"prefabName":"Rack","position":{"x":3,"y":0,"z":9.53},)"
             R"("rotation":{"x":0,"y":1,"z":0,"w":0},"quantity":0}]})");
  auto first = PlayLabelled(data.path(),
                            "pref set tutsDone int 1\n"
                            "pref set \"piecePose Fridge1\" string 3 0 10.3 0\n"
                            "pref set \"Shelf1(3.00, 2.00, 10.00)product\" string Hulk_Head\n"
                            "pref set \"Shelf1(3.00, 2.00, 10.00)Count\" int 6\n"
                            "scene GamePlay\n"
                            "wait 3\n"
                            "shelf Fridge1/Shelf1 => fridge\n"
                            "shelf Rack/Shelf1 => rack\n"
                            "goto Rack\n"
                            "aim Rack\n"
                            "frames 3\n"
                            "press _interactFurniture\n"
                            "walk 0 -1 0.6\n"
                            "walk -1 0 0.4\n"
                            "frames 3\n"
                            "press _releaseButton\n"
                            "wait 2\n"
                            "quit\n");
  EXPECT_EQ(first["fridge"]["count"], 6);
  EXPECT_EQ(first["rack"]["count"], 0);
  auto second = PlayLabelled(data.path(),
                             "scene GamePlay\n"
                             "wait 3\n"
                             "shelf Fridge1/Shelf1 => fridge\n"
                             "shelf Rack/Shelf1 => rack\n"
                             "objects Furniture => pieces\n"
                             "quit\n");
  EXPECT_EQ(second["fridge"]["count"], 6);
  EXPECT_EQ(second["rack"]["count"], 0);
  for (const json& o : second["pieces"])
    if (o["name"] == "Rack") {
      EXPECT_LT(o["position"][2].get<double>(), 8) << "the rack was not moved";
    }
}

// Every spot where a delivery or a free offer is set down: the marker standing on it is red
// with the reason, so no piece is put down where the next box or piece would land inside it.
TEST(FurnitureScenario, EverySpotWhereDeliveriesAndOffersLandIsRefusedWithTheReason) {
  const struct {
    const char* spot;
    const char* gotoPoint;  // the marker stands 2 m ahead, towards +z
    const char* reason;
  } cases[] = {
      {"delivery point 0", "-3.2 0.5", "the piece would stand where boxes are delivered"},
      {"delivery point 1", "-5.0 0.5", "the piece would stand where furniture is delivered"},
      {"delivery point 2", "-7.4 0.5", "the piece would stand where furniture is delivered"},
      {"delivery point 3", "3.0 10.9", "the piece would stand where furniture is delivered"},
      {"the free box", "-7.6 4.9", "the piece would stand where the free box is offered"},
      {"the free piece", "5.8 10.4", "the piece would stand where the free furniture is offered"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spot);
    TempDir data;
    auto r = PlayLabelled(data.path(), "pref set tutsDone int 1\n" + kCarryRack2 + "goto " +
                                           c.gotoPoint +
                                           "\n"
                                           "frames 5\n"
                                           "state => on the spot\n"
                                           "active _releaseButton => release offered\n"
                                           "quit\n");
    const json& marker = r["on the spot"]["state"]["placement"];
    EXPECT_EQ(marker["colour"], "red");
    EXPECT_EQ(marker["refusal"], c.reason) << marker.dump();
    EXPECT_EQ(r["release offered"], false);
  }
}

// One thing in the hands: while Rack2 is being moved, the box it passes cannot be picked up.
TEST(FurnitureScenario, ABoxCannotBePickedUpWhileARackIsMoved) {
  TempDir data;
  auto r = PlayLabelled(data.path(), "pref set tutsDone int 1\n" + kCarryRack2 +
                                         "spawn box Hulk_Head\n"
                                         "wait 2\n"
                                         "goto Box(Clone)\n"
                                         "aim Box(Clone)\n"
                                         "frames 3\n"
                                         "press _interractButton => pick up\n"
                                         "state => hands\n"
                                         "quit\n");
  EXPECT_EQ(r["pick up"],
            json::parse(R"({"ok":true,"refused":"a rack or fridge is being moved"})"));
  EXPECT_EQ(r["hands"]["state"]["carried"], "Rack2");
}

}  // namespace
}  // namespace cs::test
