// Moving a rack: where the marker goes and how it turns, what keeps it red, the pose the piece is
// put down at, and that the piece comes back there with its products after a restart, once.
#include <gmock/gmock.h>

#include <cmath>

#include "StoreFixture.h"
#include "floor/FurniturePlacement.h"
#include "floor/PauseMenu.h"
#include "floor/PlacementRules.h"
#include "floor/SelfPosition.h"
#include "floor/ShelfKeys.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// Yaw is a plain running sum that is not wrapped into one turn: a right turn subtracts 90 and a
// left turn adds 90, so "RRRR" ends at -360 and "LLLLL" at 450, while "RL" cancels to 0. Code that
// reads a yaw must accept values outside 0 to 360.
TEST(PlacementRules, TurnsAddUpUnwrappedAndFourOfOneKindComeBack) {
  struct Case {
    const char* presses;  // R right, L left
    float yaw;
  };
  for (const Case& c : {Case{"", 0}, Case{"R", -90}, Case{"L", 90}, Case{"RR", -180},
                        Case{"RRRR", -360}, Case{"LLLLL", 450}, Case{"RL", 0}}) {
    float yaw = 0;
    for (const char* p = c.presses; *p; ++p)
      yaw = *p == 'R' ? placement::RotateRight(yaw) : placement::RotateLeft(yaw);
    // The exact comparison holds because sums of 90 this small have no rounding error in a float.
    EXPECT_EQ(yaw, c.yaw) << c.presses;
    // Whatever the count, four more of one kind face the same way again.
    EXPECT_NEAR(std::fmod(placement::RotateRight(placement::RotateRight(
                              placement::RotateRight(placement::RotateRight(yaw)))) -
                              yaw,
                          360.f),
                0, 1e-4f);
  }
}

// A name is let through only on a whole match: "Collider" passes, but "Colliders" blocks. Either
// of the two flags that follow the name clears an object as well: "Shelf1" passes by the first,
// "Player" by the second.
TEST(PlacementRules, WhatKeepsTheMarkerRed) {
  struct Case {
    placement::Inside inside;
    bool blocks;
  };
  for (const Case& c :
       {Case{{"wall"}, true}, Case{{"Rack1"}, true}, Case{{"Box(Clone)"}, true},
        Case{{"Floor"}, false}, Case{{"Collider"}, false}, Case{{"Shelf1", true}, false},
        Case{{"Player", false, true}, false}, Case{{"Colliders"}, true}})
    EXPECT_EQ(placement::Blocks(c.inside), c.blocks) << c.inside.name;
}

TEST(PlacementRules, AFootprintStandsOnTheFloorOnlyWithAllFourCornersOnIt) {
  // An area is given as lowest x, lowest z, highest x, highest z. The expansion begins at x 9,
  // exactly where the shop ends, so no strip between the two belongs to neither.
  const std::vector<placement::FloorArea> shop{{-9, 0, 9, 16}};
  const std::vector<placement::FloorArea> withExpansion{{-9, 0, 9, 16}, {9, 0, 15, 16}};
  // The edge itself counts as floor: at x 8 the half width of 1 reaches exactly 9 and passes. A
  // quarter turn leaves only the half depth of 0.3 along x, so 8.6 reaches 8.9 and passes, and 8.8
  // reaches 9.1 and fails. At x 9 the corners lie at 8 and 10, in different areas, so each corner
  // may be on an area of its own. At 45 degrees a corner reaches about 0.92 from the centre, past
  // the front edge 0.5 away.
  struct Case {
    const char* what;
    Vector3 at;
    float yaw;
    const std::vector<placement::FloorArea>* areas;
    bool on;
  };
  // A rack: 2 m wide, 0.6 m deep.
  for (const Case& c :
       {Case{"in the middle", {0, 0, 8}, 0, &shop, true},
        Case{"against the side wall", {8, 0, 8}, 0, &shop, true},
        Case{"through the side wall", {8.5f, 0, 8}, 0, &shop, false},
        Case{"turned, clear of the side wall", {8.6f, 0, 8}, 90, &shop, true},
        Case{"turned three quarters, through it", {8.8f, 0, 8}, -270, &shop, false},
        Case{"out in the street", {0, 0, -2}, 0, &shop, false},
        Case{"half in the open expansion", {9, 0, 8}, 0, &withExpansion, true},
        Case{"in the open expansion", {12, 0, 8}, 0, &withExpansion, true},
        Case{"through the expansion's far wall", {14.5f, 0, 8}, 0, &withExpansion, false},
        Case{"turned 45, a corner out", {0, 0, 0.5f}, 45, &shop, false}})
    EXPECT_EQ(placement::OnFloor(c.at, 1, 0.3f, c.yaw, *c.areas), c.on) << c.what;
}

// Footprints that only touch do not overlap, so racks may stand edge to edge: side by side the
// limit is 1 + 1 = 2 m, back to back 0.3 + 0.3 = 0.6 m, and across the end 1 + 0.3 = 1.3 m.
TEST(PlacementRules, TwoFootprintsOverlapOnlyWhenTheyShareFloor) {
  // A rack (2 by 0.6) at the origin, square to the walls, against another one.
  const placement::Footprint rack{{0, 0, 0}, 1, 0.3f, 0};
  struct Case {
    const char* what;
    placement::Footprint other;
    bool overlap;
  };
  // In the corner case the turned piece reaches about 0.92 along both x and z, so the box around
  // it begins at x 0.98 and z 0.28, just inside the rack's 1 and 0.3. Along the diagonal, though,
  // the centres are 2.19 apart and the two half lengths add up to at most 1.92. Comparing the
  // boxes around them would refuse this free spot; the turned piece's own axes must be tested too.
  for (const Case& c : {
           Case{"the same spot", rack, true},
           Case{"side by side, edges touching", {{2, 0, 0}, 1, 0.3f, 0}, false},
           Case{"side by side, 5 cm into it", {{1.95f, 0, 0}, 1, 0.3f, 0}, true},
           Case{"back to back", {{0, 0, 0.6f}, 1, 0.3f, 180}, false},
           Case{"turned across its end", {{1.3f, 0, 0}, 1, 0.3f, 90}, false},
           Case{"turned across its end, 5 cm in", {{1.25f, 0, 0}, 1, 0.3f, -90}, true},
           // Corner to corner at 45 degrees: the boxes around them would meet, they do not.
           Case{"turned 45, its corner off the rack's corner",
                {{1.9f, 0, 1.2f}, 1, 0.3f, 45},
                false},
           Case{"turned 45 over its middle", {{0, 0, 0.5f}, 1, 0.3f, 45}, true},
       }) {
    // Both orders are asked, since a check along the axes of the first footprint alone could
    // answer differently when the two are swapped.
    EXPECT_EQ(placement::Overlap(rack, c.other), c.overlap) << c.what;
    EXPECT_EQ(placement::Overlap(c.other, rack), c.overlap) << c.what << ", the other way";
  }
}

// Only the horizontal part of the look counts, stretched back to full length: looking down along
// (0, -0.8, 0.6) from z 1 still puts the marker 2 m ahead at z 3, not at 2.2. Straight down leaves
// no direction to stretch, and the marker must then stand below the holder instead of dividing by
// zero. The height is 0.15 in each case, whatever the holder's.
TEST(PlacementRules, TheMarkerStandsAheadOnTheFloorWhereverThePlayerLooks) {
  struct Case {
    Vector3 holder, forward;
    float ahead;
    Vector3 at;
  };
  for (const Case& c : {Case{{0, 1.6f, 0}, {0, 0, 1}, 2, {0, 0.15f, 2}},
                        Case{{1, 1.6f, 1}, {0, -0.8f, 0.6f}, 2, {1, 0.15f, 3}},
                        Case{{0, 1.6f, 0}, {-1, 0, 0}, 3, {-3, 0.15f, 0}},
                        Case{{2, 1.6f, 2}, {0, -1, 0}, 2, {2, 0.15f, 2}}}) {
    Vector3 at = placement::MarkerPosition(c.holder, c.forward, c.ahead);
    EXPECT_NEAR(at.x, c.at.x, 1e-5f);
    EXPECT_NEAR(at.y, c.at.y, 1e-5f);
    EXPECT_NEAR(at.z, c.at.z, 1e-5f);
  }
}

class Moving : public Store {
 protected:
  // The holder is a bare transform, so a test steers the marker by moving the hand, with no player
  // to walk or turn.
  Moving() {
    AfterTheTutorial();
    Open();
    hand = &GameObject::Create("hand").transform();
    gm->placement->holder = Ref<Transform>(hand);
  }

  // The position must be set before SelfPosition is added. After a restart the saved pose is in
  // place as soon as this returns, and a later SetPosition would overwrite it with the built-in
  // one.
  GameObject& BuiltIn(const char* name, Vector3 at) {
    GameObject& rack = BuildRack(name);
    rack.transform().SetPosition(at);
    rack.GetComponent<InteractableObjects>()->isBuiltIn = true;
    rack.AddComponent<SelfPosition>();
    return rack;
  }
  // The index is not checked, so it must be below the rack's number of levels.
  static InteractableObjects& Level(GameObject& rack, int i) {
    return *rack.GetComponent<ShelfManager>()->shelfList[static_cast<size_t>(i)];
  }
  // Walks the hand so that the marker stands at (x, z), facing +z.
  void MarkerTo(float x, float z) {
    // The marker stands 2 m ahead of the holder, so the hand goes 2 m short of z: for (3, 5) it
    // stands at (3, 1.6, 3). The height has no effect on where the marker lands.
    hand->SetPositionAndRotation({x, 1.6f, z - 2}, Quaternion::identity());
    Frames(2);
  }
  // Past the put-down and the drop: the piece stands still and is saved.
  void Settled() { RunFor(placement().releaseDelay + placement().settleTime + 0.1); }
  Transform* hand = nullptr;
  // Fetched through gm on each call instead of being kept in a field. The name does not hide the
  // namespace: before "::" the compiler looks up only namespaces, types and templates, so
  // placement::FloorArea still works inside these tests.
  FurniturePlacement& placement() { return *gm->placement; }
};

TEST_F(Moving, APutDownRackStandsAtTheMarkerWithItsProductsAndAfterARestart) {
  GameObject* rack = &BuiltIn("Rack2", {-4, 0, 2});
  Stock(Level(*rack, 0), "Soap", 3);
  Level(*rack, 0).SaveProducts();
  // The key is built from the level's position, so it has to be taken before the move; afterwards
  // the same call would give the new key.
  const std::string oldKey = ShelfKeyBase("Level0", Level(*rack, 0).transform().position());
  // Begin is handed a level, not the rack, and must find the whole piece it belongs to.
  ASSERT_TRUE(placement().Begin(Level(*rack, 1).gameObject()).done());
  EXPECT_EQ(placement().piece(), rack);
  MarkerTo(3, 5);
  ASSERT_TRUE(placement().RotateLeft().done());
  ASSERT_TRUE(placement().Release().done());
  Settled();
  EXPECT_FALSE(placement().carrying());
  EXPECT_NEAR(rack->transform().position().x, 3, 1e-4f);
  EXPECT_NEAR(rack->transform().position().z, 5, 1e-4f);
  EXPECT_NEAR(rack->transform().eulerAngles().y, 90, 0.01f);
  EXPECT_EQ(Level(*rack, 0).productPlacedShelf.size(), 3u);
  // The contents live under the new position only.
  EXPECT_FALSE(SettingsStore::HasKey(oldKey + "Count"));

  Restart();
  // The old pointer is of no use after the restart. The rack is built again at its first position,
  // as the store's own scene would do, and the saved pose must win over it.
  rack = &BuiltIn("Rack2", {-4, 0, 2});
  EXPECT_NEAR(rack->transform().position().x, 3, 1e-4f);
  EXPECT_NEAR(rack->transform().position().z, 5, 1e-4f);
  // The pose is checked at once, but the products only after the levels have had time to fill
  // again.
  RunFor(1.6);
  EXPECT_EQ(Level(*rack, 0).productPlacedShelf.size(), 3u);
}

TEST_F(Moving, ASecondReleaseWhilePuttingDownIsRefusedAndPlacesOnce) {
  GameObject& rack = BuildRack("Rack");
  rack.transform().SetPosition({-4, 0, 2});
  // The rack is on record before the move, so the final check shows both that the old entry was
  // replaced and that the refused second release added none.
  gm->world->SaveInstantiatedObject(&rack, "Rack", 0, &rack);
  ASSERT_TRUE(placement().Begin(rack).done());
  MarkerTo(2, 2);
  ASSERT_TRUE(placement().Release().done());
  // No frame runs between the two calls, so the first release is still waiting out its delay.
  Outcome again = placement().Release();
  EXPECT_FALSE(again.done());
  EXPECT_EQ(again.reason(), "the piece is being put down already");
  Settled();
  EXPECT_THAT(SavedWorld()->instantiatedObjects,
              ElementsAre(Entry("Rack", rack.transform().position(), 0)));
}

TEST_F(Moving, ARackRebuiltOrDeliveredIsSavedOnceWhereverItIsPutDownAgain) {
  // The record a delivery or the load left at its first pose is replaced, not added to.
  GameObject& rack = BuildRack("Rack");
  rack.transform().SetPosition({-4, 0, 2});
  WriteWorld(GameData{{Entry("Rack", {-4, 0, 2}, 0), Entry("Milk", {1, 0, 1}, 3)}});
  // The first round replaces the record written above, the second the one that the first round
  // saved.
  for (float x : {2.f, 5.f}) {
    ASSERT_TRUE(placement().Begin(rack).done());
    MarkerTo(x, 3);
    ASSERT_TRUE(placement().Release().done());
    Settled();
  }
  // The rack now comes after the milk: its old entry was taken out and the new one appended, while
  // the other entry was left alone.
  EXPECT_THAT(SavedWorld()->instantiatedObjects,
              ElementsAre(Entry("Milk", {1, 0, 1}, 3), Entry("Rack", {5, 0, 3}, 0)));
}

TEST_F(Moving, SomethingInTheMarkerRefusesTheReleaseUntilItIsGone) {
  GameObject& rack = BuiltIn("Rack2", {-4, 0, 2});
  auto& other = GameObject::Create("Rack1");
  other.transform().SetPosition({3, 1, 5});
  other.AddComponent<BoxCollider>(Vector3{2, 2, 0.6f});
  auto& button = GameObject::Create("_releaseButton");
  placement()._releaseButton = Ref<GameObject>(button);
  ASSERT_TRUE(placement().Begin(rack).done());
  MarkerTo(3, 5);
  // Extra frames let the physics step report the overlap before the blockers are read.
  Frames(3);
  EXPECT_THAT(placement().blockers(), ElementsAre("Rack1"));
  EXPECT_FALSE(button.activeSelf());
  Outcome refused = placement().Release();
  EXPECT_EQ(refused.reason(), "the piece would stand in Rack1");
  // A refused release leaves the piece in hand, so the same carry can go on once the way is clear.
  EXPECT_EQ(placement().piece(), &rack);
  // Switched off inside the marker, it sends no exit; the marker turns green all the same.
  other.SetActive(false);
  Frames(2);
  EXPECT_TRUE(placement().blockers().empty());
  EXPECT_TRUE(button.activeSelf());
  EXPECT_TRUE(placement().Release().done());
}

// Each level has a collider of its own, so several objects of one rack are in the marker together.
// The list must hold the rack's name once, not one entry for each level.
TEST_F(Moving, ARacksLevelsInTheMarkerAreNamedOnceByTheirRack) {
  GameObject& rack = BuiltIn("Rack2", {-4, 0, 2});
  GameObject& other = BuildRack("Rack1");
  other.transform().SetPosition({3, 0, 5});
  for (auto& level : other.GetComponent<ShelfManager>()->shelfList)
    level->gameObject().AddComponent<BoxCollider>(Vector3{1.8f, 0.4f, 0.5f});
  ASSERT_TRUE(placement().Begin(rack).done());
  MarkerTo(3, 5);
  Frames(3);
  EXPECT_THAT(placement().blockers(), ElementsAre("Rack1"));
  EXPECT_EQ(placement().Release().reason(), "the piece would stand in Rack1");
}

TEST_F(Moving, AZoneInTheMarkerIsNamedByWhatThePlayerSees) {
  // The bin with the zone round it where the player throws boxes in, and the doorway's trigger,
  // which belongs to nothing one sees.
  auto& bin = GameObject::Create("TrashBin");
  bin.transform().SetPosition({3, 0, 5});
  bin.AddComponent<BoxCollider>(Vector3{0.7f, 0.9f, 0.7f});
  // The renderer sits on a child, yet the refusal must name the bin, not "can" or "binZone". The
  // entrance trigger has no renderer on it and no parent, so its refusal speaks of the floor
  // instead of giving its name.
  GameObject::Create("can", &bin.transform()).AddComponent<MeshRenderer>();
  auto& binZone = GameObject::Create("binZone", &bin.transform());
  binZone.AddComponent<BoxCollider>(Vector3{2, 1.6f, 2}).isTrigger = true;
  auto& entrance = GameObject::Create("EntranceTrigger");
  entrance.transform().SetPosition({-3, 1, 5});
  entrance.AddComponent<BoxCollider>(Vector3{3.6f, 2, 1}).isTrigger = true;
  const struct {
    float x;
    const char* refusal;
  } cases[] = {
      {3.9f, "the piece would stand in TrashBin"},  // in the zone, clear of the bin itself
      {-3, "the piece would stand outside the store's floor"},
  };
  GameObject& rack = BuiltIn("Rack2", {-4, 0, -4});
  ASSERT_TRUE(placement().Begin(rack).done());
  // One carry serves both cases, since a refused release does not end it.
  for (const auto& c : cases) {
    MarkerTo(c.x, 5);
    Frames(3);
    EXPECT_EQ(placement().refusal(), c.refusal) << c.x;
    EXPECT_EQ(placement().Release().reason(), c.refusal) << c.x;
  }
}

TEST_F(Moving, RTurnsRightShiftRLeftEscapePutsBackAndEnterPutsDown) {
  GameObject& rack = BuiltIn("Rack2", {-4, 0, 2});
  // The keys are held for one frame and let go in the next, so each call counts as one press. A
  // shift is listed before R so that it is already down when R arrives.
  auto press = [&](std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) InputState::Get().PressKey(k);
    Frames(1);
    for (KeyCode k : keys) InputState::Get().ReleaseKey(k);
    Frames(1);
  };
  ASSERT_TRUE(placement().Begin(rack).done());
  MarkerTo(3, 5);
  press({KeyCode::R});
  EXPECT_EQ(placement().yaw(), -90);
  press({KeyCode::LeftShift, KeyCode::R});
  press({KeyCode::RightShift, KeyCode::R});
  // From -90, two left turns of 90 lead through 0 to 90, one with each shift key.
  EXPECT_EQ(placement().yaw(), 90);
  press({KeyCode::Escape});
  EXPECT_FALSE(placement().carrying());
  EXPECT_EQ(rack.transform().position(), (Vector3{-4, 0, 2}));
  ASSERT_TRUE(placement().Begin(rack).done());
  MarkerTo(3, 5);
  press({KeyCode::Return});
  EXPECT_TRUE(placement().releasing());
  Settled();
  EXPECT_EQ(rack.transform().position(), (Vector3{3, 0, 5}));
}

// One Escape does one thing: it puts a moved piece back, else closes the panel on top, else
// pauses; the next Escape resumes.
TEST_F(Moving, EscapePutsAPieceBackThenClosesThePanelThenPauses) {
  GameObject& rack = BuiltIn("Rack2", {-4, 0, 2});
  auto& pause = GameObject::Create("pauseHolder").AddComponent<PauseMenu>();
  auto& pausePanel = GameObject::Create("pausePanel");
  pausePanel.SetActive(false);
  pause.panel = Ref<GameObject>(pausePanel);
  // The pause menu has to know the placement: both answer to Escape, and the menu must leave the
  // press alone while a piece is carried.
  pause.placement = Ref<FurniturePlacement>(placement());
  auto& notice = GameObject::Create("notice");
  auto& ok = GameObject::Create("noticeClose", &notice.transform()).AddComponent<Button>();
  // The notice closes through its button's click, the same way a player would close it. The
  // reference stays valid because the notice outlives every press in this test.
  ok.onClick += [&notice] { notice.SetActive(false); };
  pause.closers = {Ref<Button>(ok)};
  auto escape = [&] {
    InputState::Get().PressKey(KeyCode::Escape);
    Frames(1);
    InputState::Get().ReleaseKey(KeyCode::Escape);
    Frames(1);
  };
  ASSERT_TRUE(placement().Begin(rack).done());
  MarkerTo(3, 5);
  escape();
  EXPECT_FALSE(placement().carrying());
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_FALSE(pausePanel.activeSelf());
  escape();
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_FALSE(pausePanel.activeSelf());
  escape();
  EXPECT_TRUE(pausePanel.activeSelf());
  // Frames keep running at time scale 0, which is why the next Escape can still be read and resume
  // the game.
  EXPECT_EQ(Time::timeScale(), 0);
  escape();
  EXPECT_FALSE(pausePanel.activeSelf());
  EXPECT_GT(Time::timeScale(), 0);
}

TEST_F(Moving, PutBackLeavesThePieceWhereItStoodAndSavesNothing) {
  GameObject& rack = BuiltIn("Rack2", {-4, 0, 2});
  ASSERT_TRUE(placement().Begin(rack).done());
  MarkerTo(3, 5);
  ASSERT_TRUE(placement().Cancel().done());
  EXPECT_EQ(rack.transform().position(), (Vector3{-4, 0, 2}));
  // This rack was never put down before, so any pose key found here would have been written by the
  // cancelled move.
  EXPECT_FALSE(SettingsStore::HasKey(PiecePoseKey("Rack2")));
  EXPECT_FALSE(placement().carrying());
}

TEST_F(Moving, APutDownRackCutsTheFloorWhereItNowStandsAndFreesWhereItStood) {
  auto& floor = GameObject::Create("Floor");
  // The box is 1 m thick and centred at -0.5, so its top lies at y 0, where the racks stand.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(Vector3{16, 1, 12});
  floor.AddComponent<NavMeshSource>();
  GameObject& rack = BuiltIn("Rack2", {-4, 0, 3});
  rack.AddComponent<NavMeshObstacle>(Vector3{2, 2, 0.6f}, Vector3{0, 1, 0});
  ASSERT_TRUE(NavMesh::Bake());
  // With a reach of only 5 cm, a point inside a cut finds no mesh, unless it lies right at the
  // edge of the cut.
  auto onMesh = [](Vector3 p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 0.05f);
  };
  RunFor(1);
  // Without this check the later one, that the old place is free again, would pass even if the
  // rack had never cut the floor.
  ASSERT_FALSE(onMesh({-4, 0, 3}));
  // Across the way from (2, -4) to (2, 4), turned along it.
  ASSERT_TRUE(placement().Begin(rack).done());
  // Turned left, the rack's 2 m side runs along z, so it covers about x 1.7 to 2.3 and z -1 to 1.
  // The points sampled below stay 0.1 m inside its ends.
  MarkerTo(2, 0);
  ASSERT_TRUE(placement().RotateLeft().done());
  ASSERT_TRUE(placement().Release().done());
  RunFor(0.5);  // put down at 0.2 s, still settling
  EXPECT_TRUE(onMesh({-4, 0, 3}));
  for (float z : {-0.9f, 0.f, 0.9f}) EXPECT_FALSE(onMesh({2, 0, z})) << z;
  // Someone crossing there walks round it.
  auto& walker = GameObject::Create("Customer");
  walker.transform().SetPosition({2, 0, -4});
  auto& agent = walker.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.SetDestination({2, 0, 4}));
  bool through = false;
  // The frame limit makes a walker that gets stuck fail the test instead of hanging it.
  for (int i = 0; i < 1200 && !agent.arrived(); ++i) {
    Frames(1);
    Vector3 p = walker.transform().position();
    // The band of 0.2 m is narrower than the rack's half depth of 0.3, so brushing along its side
    // does not count as walking through.
    through |= std::fabs(p.x - 2) < 0.2f && std::fabs(p.z) < 0.9f;
  }
  EXPECT_TRUE(agent.arrived());
  EXPECT_FALSE(through);
}

TEST_F(Moving, TheMarkerIsRedOffTheStoresFloorAndTheExpansionCountsOnceOpen) {
  GameObject& rack = BuiltIn("Rack2", {-4, 0, 2});
  auto& button = GameObject::Create("_releaseButton");
  placement()._releaseButton = Ref<GameObject>(button);
  placement().storeFloor = {{-9, 0, 9, 16}};
  placement().expansionFloor = placement::FloorArea{9, 0, 15, 16};
  ASSERT_TRUE(placement().Begin(rack).done());
  // The point lies inside the expansion, which is still shut, so for now it counts as outside.
  MarkerTo(12, 8);
  EXPECT_FALSE(button.activeSelf());
  EXPECT_EQ(placement().refusal(), "the piece would stand outside the store's floor");
  EXPECT_EQ(placement().Release().reason(), "the piece would stand outside the store's floor");
  SettingsStore::SetInt("_level", 20);
  SettingsStore::SetInt("_service2", 1);
  // The marker does not move here, so the change of colour must come from the check being
  // repeated, not from a new position.
  RunFor(0.6);  // asked again while it stands
  EXPECT_TRUE(button.activeSelf());
  MarkerTo(0, -1);  // out of the door
  EXPECT_FALSE(button.activeSelf());
  MarkerTo(0, 4);
  EXPECT_TRUE(placement().refusal().empty());
  EXPECT_TRUE(placement().Release().done());
}

// A floor cut in two by a wall with a 3 m doorway at z -1.5..1.5: the entrance on the left, the
// desk and a rack's stand point on the right.
class MovingWithWays : public Moving {
 protected:
  MovingWithWays() {
    Solid("Floor", {0, -0.5f, 0}, {16, 1, 12}, NavArea::Walkable);
    Solid("Wall", {0, 1, -4}, {0.2f, 2, 5}, NavArea::Obstacle);
    Solid("Wall", {0, 1, 4}, {0.2f, 2, 5}, NavArea::Obstacle);
    auto point = [](const char* name, Vector3 at) {
      auto& p = GameObject::Create(name);
      p.transform().SetPosition(at);
      return Ref<Transform>(p.transform());
    };
    placement().entrance = point("entrance", {-6, 0, 0});
    // The text paired with the point is the one that appears in the refusal.
    placement().mustReach = {{"the desk", point("desk", {6, 0, 0})}};
    other = &BuiltIn("Rack1", {5, 0, 4.5f});
    auto& stand = GameObject::Create("stand", &other->transform());
    stand.transform().SetLocalPosition({0, 0, -1});  // at (5, 0, 3.5)
    other->GetComponent<ShelfManager>()->shelfPositions.emplace_back(stand.transform());
    // Rack1's stand point becomes a place to reach by way of the shelf list; it is not in
    // mustReach, and the refusal uses the rack's own name.
    gm->shelves->shelfes.emplace_back(*other);
    rack = &BuiltIn("Rack2", {-4, 0, 4});
    rack->AddComponent<NavMeshObstacle>(Vector3{2, 2, 0.6f}, Vector3{0, 1, 0});
    button = &GameObject::Create("_releaseButton");
    placement()._releaseButton = Ref<GameObject>(*button);
    // Floor and walls must exist before the bake. The half second after it gives the obstacle time
    // to cut the mesh.
    NavMesh::Bake();
    RunFor(0.5);
  }
  static void Solid(const char* name, Vector3 at, Vector3 size, NavArea area) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>(size);
    go.AddComponent<NavMeshSource>(area);
  }
  GameObject* other = nullptr;
  GameObject* rack = nullptr;
  GameObject* button = nullptr;
};

TEST_F(MovingWithWays, APieceThatWouldCloseTheWayIsRefusedWithWhatItCutsOff) {
  struct Case {
    const char* what;
    float x, z;
    int leftTurns;
    const char* refusal;  // empty: green
  };
  // Across the doorway the rack covers z -1 to 1 and leaves 0.5 m at each side, too narrow to
  // count as a way; along it, it covers -0.3 to 0.3 and leaves 1.2 m. In front of Rack1 its edge
  // at z 3.3 is only 0.2 m from the stand point at 3.5.
  const Case cases[] = {
      {"in the doorway, across it", 0, 0, 1,
       "the piece would close the way from the entrance to the desk"},
      {"in front of the other rack's stand point", 5, 3, 0,
       "the piece would close the way from the entrance to Rack1"},
      {"on the entrance", -6, 0, 0, "the piece would close the way from the entrance to the desk"},
      {"in the doorway, along it: a way past at each side", 0, 0, 0, ""},
      {"by the left wall", -4, -4, 0, ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(placement().Begin(*rack).done()) << c.what;
    for (int i = 0; i < c.leftTurns; ++i) ASSERT_TRUE(placement().RotateLeft().done());
    MarkerTo(c.x, c.z);
    EXPECT_EQ(placement().refusal(), c.refusal) << c.what;
    EXPECT_EQ(button->activeSelf(), std::string_view(c.refusal).empty()) << c.what;
    // Release is tried only where it must fail. In a green case it would put the piece down, and
    // the Cancel below would have nothing to put back.
    if (*c.refusal) {
      EXPECT_EQ(placement().Release().reason(), c.refusal) << c.what;
    }
    // Putting the piece back starts each case from the same floor, with the rack at (-4, 4).
    ASSERT_TRUE(placement().Cancel().done());
  }
  // Put down by the left wall, it is cut into the floor; the doorway stays open to walk through.
  ASSERT_TRUE(placement().Begin(*rack).done());
  MarkerTo(-4, -4);
  ASSERT_TRUE(placement().Release().done());
  Settled();
  auto& walker = GameObject::Create("Customer");
  walker.transform().SetPosition({-6, 0, 0});
  auto& agent = walker.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
  for (int i = 0; i < 1200 && !agent.arrived(); ++i) Frames(1);
  EXPECT_TRUE(agent.arrived());
}

TEST_F(Moving, APutDownPieceIsSavedAtThePoseItComesToRestThenDropsStraightDownThere) {
  auto& floor = GameObject::Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(Vector3{16, 1, 12});
  GameObject& rack = BuiltIn("Rack2", {-4, 0, 2});
  // The collider's underside is level with the rack's origin, so once it rests on the floor the
  // rack's y is 0.
  rack.AddComponent<BoxCollider>(Vector3{2, 0.2f, 0.6f}, Vector3{0, 0.1f, 0});
  ASSERT_TRUE(placement().Begin(rack).done());
  MarkerTo(3, 5);
  ASSERT_TRUE(placement().Release().done());
  // Only just let go: from 0.15 m a free fall takes about 0.17 s, so after 0.02 s the rack is
  // still above 0.1.
  RunFor(placement().releaseDelay + 0.02);
  // Let go at marker height; no other move starts while it drops, and it never slides off the
  // pose its levels are saved under.
  EXPECT_TRUE(placement().settling());
  EXPECT_GT(rack.transform().position().y, 0.1f);
  EXPECT_EQ(rack.transform().position().x, 3);
  EXPECT_EQ(rack.transform().position().z, 5);
  EXPECT_EQ(placement().Begin(rack).reason(), "the piece put down is still settling");
  // Saved already, on the floor where it will stand, not at the height it is let go from.
  std::optional<PiecePose> saved = ReadPiecePose(SettingsStore::GetString(PiecePoseKey("Rack2")));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->position, (Vector3{3, 0, 5}));
  // Still falling at about 0.12 s. The exact comparisons show that x and z do not drift at all,
  // which matters because the keys of the levels contain their position.
  RunFor(0.1);
  EXPECT_EQ(rack.transform().position().x, 3);
  EXPECT_EQ(rack.transform().position().z, 5);
  RunFor(0.5);
  EXPECT_LT(rack.transform().position().y, 0.02f);  // on the floor
  Settled();
  EXPECT_FALSE(placement().settling());
  // The body exists only for the drop. Once it is gone nothing can push the rack, and its position
  // is exactly the saved one, not merely close to it.
  EXPECT_EQ(rack.GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(rack.transform().position(), (Vector3{3, 0, 5}));
  EXPECT_TRUE(SettingsStore::HasKey(PiecePoseKey("Rack2")));
  EXPECT_TRUE(placement().Begin(rack).done());
}

}  // namespace
}  // namespace cs::test
