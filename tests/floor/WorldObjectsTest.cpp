// Loose boxes, bought furniture and the clock survive a restart through the world files.
#include <gmock/gmock.h>

#include "StoreFixture.h"
#include "floor/SelfPosition.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// Base of the tests below, each of which checks the saved world as it stands in the file rather
// than what the game holds in memory.
class World : public Store {
 protected:
  // The world has to load instead of being emptied, as a tutorial run does after two seconds; the
  // one test about that run sets both tutorial settings back to 0 itself.
  World() { AfterTheTutorial(); }
  // A file that cannot be read fails the test but still returns an empty list, so an IsEmpty check
  // cannot pass unnoticed on a missing file.
  std::vector<InstantiatedObjectData> Saved() const {
    std::optional<GameData> world = SavedWorld();
    EXPECT_TRUE(world) << "gamedata.json is missing or unreadable";
    return world ? world->instantiatedObjects : std::vector<InstantiatedObjectData>{};
  }
};

// The pick-up has to take the first entry away; otherwise the second throw would leave two entries
// for one box, at the old place and at the new.
TEST_F(World, ABoxThrownPickedUpAndThrownAgainLeavesOneEntry) {
  Open();
  InteractableObjects& box = LooseBox("Milk", 4, {1, 0, 1});
  Throw(box);
  PickUp(box);
  EXPECT_THAT(Saved(), ::testing::IsEmpty());
  box.transform().SetPosition({2, 0.5f, 2});
  Throw(box);
  EXPECT_THAT(Saved(), ElementsAre(Entry("Milk", {2, 0.5f, 2}, 4)));
}

TEST_F(World, TwoBoxesOfOneProductKeepTheirOwnEntriesAcrossARestart) {
  Open();
  InteractableObjects& a = LooseBox("Milk", 3, {1, 0, 1});
  InteractableObjects& b = LooseBox("Milk", 5, {2, 0, 2});
  Throw(a);
  Throw(b);
  PickUp(a);  // the older entry is a's, and only that one goes
  EXPECT_THAT(Saved(), ElementsAre(Entry("Milk", {2, 0, 2}, 5)));
  a.transform().SetPosition({3, 0, 3});
  Throw(a);

  Restart();
  // The load rebuilds one box a second, so three seconds are enough for both entries.
  RunFor(3);
  // The restored boxes are found by the places they were thrown at; the counts of 3 and 5 then
  // show that neither took the other's contents.
  InteractableObjects* restoredB = BoxAt({2, 0, 2});
  InteractableObjects* restoredA = BoxAt({3, 0, 3});
  ASSERT_TRUE(restoredA && restoredB);
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(restoredA->productPlacedBox.size(), 3u);
  EXPECT_EQ(restoredB->productPlacedBox.size(), 5u);
  PickUp(*restoredB);  // restored boxes know their entries too
  EXPECT_THAT(Saved(), ElementsAre(Entry("Milk", {3, 0, 3}, 3)));
}

// One record per claim: twin boxes (same product, same place, same count) have twin entries,
// and each box takes away only one of them, whichever session it was thrown in.
TEST_F(World, TwinBoxesThrownInOneSessionEachTakeAwayOneEntry) {
  Open();
  const InstantiatedObjectData twin = Entry("Milk", {2, 0, 2}, 3);
  InteractableObjects& a = LooseBox("Milk", 3, twin.position);
  InteractableObjects& b = LooseBox("Milk", 3, twin.position);
  Throw(a);
  Throw(b);
  EXPECT_THAT(Saved(), ElementsAre(twin, twin));
  PickUp(b);
  EXPECT_THAT(Saved(), ElementsAre(twin));
  PickUp(a);
  EXPECT_THAT(Saved(), ::testing::IsEmpty());
}

TEST_F(World, TwinEntriesComeBackAsTwoBoxesAndEachPickUpTakesAwayOne) {
  const InstantiatedObjectData twin = Entry("Milk", {2, 0, 2}, 3);
  // Written before Open, so that the load finds both entries and ties each rebuilt box to one of
  // them.
  WriteWorld({{twin, twin}});
  Open();
  RunFor(3);
  std::vector<InteractableObjects*> boxes = Boxes();
  // An ASSERT, as boxes[1] is picked up further down and must exist.
  ASSERT_EQ(boxes.size(), 2u);
  for (InteractableObjects* box : boxes) {
    EXPECT_EQ(box->transform().position(), twin.position);
    EXPECT_EQ(box->productPlacedBox.size(), 3u);
  }
  PickUp(*boxes[1]);
  EXPECT_THAT(Saved(), ElementsAre(twin));

  // The twin left behind is still saved, so it alone comes back.
  Restart();
  RunFor(3);
  ASSERT_EQ(Boxes().size(), 1u);
  PickUp(*Boxes().front());
  EXPECT_THAT(Saved(), ::testing::IsEmpty());
}

TEST_F(World, ABoxThatDoesNotKnowItsEntryTakesOnlyAnEntryNoOtherBoxKnows) {
  Open();
  // A paid delivery writes its entry at the delivery point before the box arrives.
  gm->SaveInstantiatedObject(nullptr, "Milk", 9,
                             &gm->deliveries->deliveryPoints.front()->gameObject());
  // The box holds 8 while its entry says 9, so the entry cannot be found by comparing counts.
  InteractableObjects& delivered = LooseBox("Milk", 8, kDeliveryPoint);
  InteractableObjects& thrown = LooseBox("Milk", 2, {1, 0, 1});
  // This makes the newest Milk entry one that its own box knows. Taking simply the newest entry of
  // that name for the delivered box would remove this one and leave the delivery's behind.
  Throw(thrown);
  PickUp(delivered);
  EXPECT_THAT(Saved(), ElementsAre(Entry("Milk", {1, 0, 1}, 2)));
}

// Open already builds the first Milk box. The second after it brings the rest: Ghost is logged and
// skipped, the rack is built and the Soap box follows, so neither Ghost nor the rack costs a
// second of its own.
TEST_F(World, TheLoadRebuildsOneBoxASecondAndSkipsNamesWithoutATemplate) {
  // A quarter turn: the sine and cosine of half its angle, 45 degrees, are both about 0.7071.
  const Quaternion quarter{0, 0.70710677f, 0, 0.70710677f};
  GameData saved{{Entry("Milk", {1, 0, 1}, 2), Entry("Ghost", {}, 1),
                  Entry("Rack", {4, 0.15f, 4}, 0, quarter), Entry("Soap", {0, 0, 0}, 20)}};
  WriteWorld(saved);
  LogCapture log;
  Open();
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_FALSE(log.Contains("Ghost is unable to find"));
  RunFor(1.05);
  EXPECT_TRUE(log.Contains("Ghost is unable to find"));
  ASSERT_EQ(gm->shelves->shelfes.size(), 1u);
  GameObject& rack = *gm->shelves->shelfes.front();
  EXPECT_EQ(rack.name(), "Rack");
  EXPECT_EQ(rack.transform().position(), (Vector3{4, 0.15f, 4}));
  EXPECT_LT(Quaternion::Angle(rack.transform().rotation(), quarter), 0.01f);
  EXPECT_TRUE(rack.GetComponent<InteractableObjects>()->toRemove);
  // Saved at 0,0,0: it comes back at the delivery point.
  InteractableObjects* soap = BoxAt(kDeliveryPoint);
  ASSERT_TRUE(soap);
  RunFor(2);
  // The entry asks for 20 products and the box comes back with kBoxSlots of them; the comparison
  // at the end shows that the file still says 20.
  EXPECT_EQ(soap->productPlacedBox.size(), static_cast<size_t>(kBoxSlots));
  EXPECT_EQ(BoxAt({1, 0, 1})->productPlacedBox.size(), 2u);
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(SavedWorld(), saved);  // an entry without a template stays for a later version
}

TEST_F(World, AnotherBoxCannotTakeAnEntryTheLoadHasStillToRebuild) {
  WriteWorld({{Entry("Milk", {1, 0, 1}, 2), Entry("Milk", {2, 0, 2}, 3)}});
  Open();
  // Within the first second only the first saved box stands again.
  InteractableObjects& unknown = LooseBox("Milk", 1, {7, 0, 7});
  // One restored box and the unknown one; the entry at x 2 has no box yet.
  ASSERT_EQ(Boxes().size(), 2u);
  // No box knows the second entry at this moment, so it looks free for a box without an entry. The
  // load has still to rebuild it, and so it must not be given away.
  PickUp(unknown);
  EXPECT_EQ(Saved().size(), 2u);
  RunFor(1.05);
  EXPECT_TRUE(BoxAt({2, 0, 2}));
}

TEST_F(World, MovingARestoredPieceForgetsItsOwnEntryNotItsTwinsOnTheSameWholeX) {
  // Both x values have the whole part 4. A match by name and whole x would take the newer entry,
  // at 4.7, although the piece moved is the one from 4.2.
  WriteWorld({{Entry("Rack", {4.2f, 0.15f, 0}, 0), Entry("Rack", {4.7f, 0.15f, 3}, 0)}});
  Open();
  ASSERT_EQ(gm->shelves->shelfes.size(), 2u);
  gm->RemoveSavedFurniture(gm->shelves->shelfes[0].get());
  EXPECT_THAT(Saved(), ElementsAre(Entry("Rack", {4.7f, 0.15f, 3}, 0)));
}

// Where the piece stands, and the x of the Rack entries that must be left, in file order.
struct FurnitureCase {
  float pieceX;
  std::vector<float> remainingX;
};

class FurnitureWithoutEntry : public World, public ::testing::WithParamInterface<FurnitureCase> {};

// A piece that knows no entry: the newest of its name whose x has the same whole part goes.
TEST_P(FurnitureWithoutEntry, ForgetsTheNewestEntryOfItsNameOnTheSameWholeX) {
  // Opened before the entries are written, so the load builds no piece from them and none of them
  // is known to a piece.
  Open();
  WriteWorld({{Entry("Rack", {-0.5f, 0, 0}, 0), Entry("Rack", {0.5f, 0, 9}, 0),
               Entry("Milk", {0.5f, 0, 0}, 3)}});
  // The entries say only Rack, so the suffix has to go before names are compared; the piece keeps
  // the shortened name, as the last check shows.
  GameObject& piece = BuildRack("Rack(Clone)");
  piece.transform().SetPosition({GetParam().pieceX, 0, 4});
  gm->RemoveSavedFurniture(&piece);
  std::vector<float> left;
  for (auto& e : Saved())
    if (e.prefabName == "Rack") left.push_back(e.position.x);
  EXPECT_EQ(left, GetParam().remainingX);
  EXPECT_EQ(piece.name(), "Rack");
}

INSTANTIATE_TEST_SUITE_P(, FurnitureWithoutEntry,
                         ::testing::Values(FurnitureCase{0.2f, {-0.5f}},
                                           FurnitureCase{-0.9f, {0.5f}},
                                           FurnitureCase{1.0f, {-0.5f, 0.5f}}));

struct Damage {
  const char* file;
  const char* bytes;
};

// Names the case by its file in the test output, in place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Damage& d) {
  return os << d.file;
}

class DamagedFile : public World, public ::testing::WithParamInterface<Damage> {};

// The same checks run whichever file is damaged: one bad file must not stop the clock, move a
// piece or keep later saves from being written.
TEST_P(DamagedFile, IsSetAsideWithALogLineAndTheGameStartsWithoutIt) {
  const Damage& d = GetParam();
  WriteBytes(dataDir / d.file, d.bytes);
  LogCapture log;
  Open();
  auto& piece = BuildRack("Counter");
  // Placed before SelfPosition is added, so a pose wrongly read from the damaged file would show
  // as a move away from here.
  piece.transform().SetPosition({-2, 0, 0});
  piece.AddComponent<SelfPosition>();
  RunFor(2);

  // The damaged bytes are kept unchanged under the new name, so nothing of the player's file is
  // lost when a fresh one is saved.
  EXPECT_EQ(ReadBytes(dataDir / (std::string(d.file) + ".bad")), d.bytes);
  EXPECT_THAT(log.Lines(),
              ::testing::Contains(::testing::StartsWith(std::string(d.file) + " cannot be read")));
  EXPECT_TRUE(gm->storeClock->clockRunning);
  EXPECT_EQ(gm->storeClock->clockHours, gm->storeClock->startingTime);
  EXPECT_EQ(piece.transform().position(), (Vector3{-2, 0, 0}));
  EXPECT_TRUE(Boxes().empty());
  // Play goes on and saves afresh.
  InteractableObjects& box = LooseBox("Soap", 2, {1, 0, 1});
  Throw(box);
  EXPECT_THAT(Saved(), ElementsAre(Entry("Soap", {1, 0, 1}, 2)));
  EXPECT_TRUE(ReadPlayerData(ReadBytes(dataDir / "playerFile.json")));
}

// In order: text cut off in the middle of a name, valid JSON whose entry lacks its other fields,
// bytes that are no JSON at all, and valid JSON of the wrong shape.
INSTANTIATE_TEST_SUITE_P(
    , DamagedFile,
    ::testing::Values(Damage{"gamedata.json", "{\"instantiatedObjects\": [{\"prefabName\": \"Mi"},
                      Damage{"gamedata.json",
                             "{\"instantiatedObjects\":[{\"prefabName\":\"Milk\"}]}"},
                      Damage{"playerFile.json", "\x01\xff\xfe"}, Damage{"selfdata.json", "[]"}));

TEST_F(World, TheClockComesBackWhereItWasWhenThePlayerQuit) {
  Open();
  EXPECT_EQ(SettingsStore::GetInt("daycounter"), 1);
  EXPECT_EQ(gm->storeClock->dayCounter->text, "1");
  std::optional<PlayerData> first = ReadPlayerData(ReadBytes(dataDir / "playerFile.json"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->hours, static_cast<float>(gm->storeClock->startingTime));

  gm->storeClock->clockHours = 13;
  gm->storeClock->clockTimer = 42.5f;
  // The day is kept in the settings, apart from the hours and timer in playerFile.json, so the
  // restart has to bring both together.
  SettingsStore::SetInt("daycounter", 4);
  rt.SendApplicationQuit();
  EXPECT_EQ(ReadPlayerData(ReadBytes(dataDir / "playerFile.json")),
            (PlayerData{{0, 0, -6}, 13, 42.5f, 1}));
  EXPECT_EQ(ReadBytes(dataDir / "gamedata.json"), R"({"instantiatedObjects":[]})");

  Restart();
  EXPECT_EQ(gm->storeClock->clockHours, 13);
  // The restart's first frame already moves the running clock on by that frame.
  EXPECT_NEAR(gm->storeClock->clockTimer, 42.5f, 0.05f);
  EXPECT_EQ(gm->storeClock->dayCounter->text, "4");
}

// The checks at 1.9 and 2.1 seconds enclose the two-second wait: nothing may go before it, and
// afterwards entries, shelf lists and stored counts must all be cleared.
TEST_F(World, ATutorialRunEmptiesTheSavedWorldAndTheShelvesAfterTwoSeconds) {
  SettingsStore::SetInt("tuts", 0);
  SettingsStore::SetInt("tutsDone", 0);
  WriteWorld({{Entry("Rack", {3, 0, 3}, 0), Entry("Milk", {1, 0, 1}, 4)}});
  Open();
  GameObject& rack = BuildRack();
  gm->shelves->shelfes.emplace_back(rack);
  auto& level = *rack.GetComponent<ShelfManager>()->shelfList[0];
  Stock(level, "Milk", 2);
  level.SaveProducts();
  // A copy, as the level's own list is emptied; its references are needed to see that the products
  // themselves were switched off.
  std::vector<Ref<GameObject>> stocked = level.productPlacedShelf;
  RunFor(1.9);
  EXPECT_EQ(Saved().size(), 2u);
  RunFor(0.2);
  EXPECT_THAT(Saved(), ::testing::IsEmpty());
  EXPECT_TRUE(level.productPlacedShelf.empty());
  for (auto& p : stocked) EXPECT_FALSE(p->activeSelf());
  EXPECT_EQ(SettingsStore::GetInt("Level0(0.00, 0.00, 0.00)Count"), 0);
}

// The body has to stay for the first 0.7 seconds, so that the piece can fall into place, and be
// gone by 0.8.
TEST_F(World, ADeliveredPieceLosesItsRigidBodyOnceItHasSettled) {
  Open();
  GameObject& rack = BuildRack();
  rack.AddComponent<Rigidbody>();
  gm->StartCoroutine(gm->RigDisable(Ref<GameObject>(rack)));
  RunFor(0.7);
  EXPECT_TRUE(rack.GetComponent<Rigidbody>());
  RunFor(0.1);
  EXPECT_FALSE(rack.GetComponent<Rigidbody>());
}

TEST_F(World, EachMovedBuiltInPieceComesBackToItsOwnPose) {
  // Two pieces moved one after the other: each keeps its own pose, the later save does not
  // carry the other piece along.
  struct Moved {
    const char* name;
    Vector3 at;
    float yaw;
  };
  const std::vector<Moved> moved = {{"Rack1", {6, 0, 1}, 90}, {"Rack2", {-3, 0, 4}, 180}};
  Open();
  // No frame runs between building a piece and checking it after the restart, so the saved pose
  // has to be applied as SelfPosition is added.
  auto build = [](const char* name) {
    GameObject& piece = BuildRack(name);
    piece.AddComponent<SelfPosition>();
    return &piece;
  };
  for (const Moved& m : moved) {
    GameObject* piece = build(m.name);
    // Moved after the component is there, as a player would; SavePose then writes the new pose.
    piece->transform().SetPositionAndRotation(m.at, Quaternion::Euler(0, m.yaw, 0));
    piece->GetComponent<SelfPosition>()->SavePose();
  }
  Restart();
  for (const Moved& m : moved) {
    GameObject* piece = build(m.name);
    EXPECT_EQ(piece->transform().position(), m.at) << m.name;
    EXPECT_NEAR(piece->transform().eulerAngles().y, m.yaw, 0.01f) << m.name;
  }
  // A piece never moved stands where the store put it.
  EXPECT_EQ(build("Fridge")->transform().position(), (Vector3{}));
}

// A pose without a name could belong to any piece, so Rack2 stays at the origin instead of going
// to 6, 0, 1. The file is readable, and is set aside as .old rather than as .bad.
TEST_F(World, TheOldSingleUnnamedPoseIsSetAsideAndMovesNoPiece) {
  WriteBytes(dataDir / "selfdata.json",
             WriteSelfData({InstantiatedSelfData{{6, 0, 1}, Quaternion::identity()}}));
  LogCapture log;
  Open();
  GameObject& piece = BuildRack("Rack2");
  piece.AddComponent<SelfPosition>();
  EXPECT_EQ(piece.transform().position(), (Vector3{}));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "selfdata.json.old"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "selfdata.json"));
  EXPECT_THAT(log.Lines(),
              ::testing::Contains(::testing::StartsWith("selfdata.json holds one pose")));
}

}  // namespace
}  // namespace cs::test
