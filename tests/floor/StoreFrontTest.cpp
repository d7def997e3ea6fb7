// The store front: the sign board that opens and closes the store, the main door, the fridge
// doors, and the trash bin with its lid.
#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "FloorScene.h"
#include "floor/DoorBehaviour.h"
#include "floor/FridgeOpener.h"
#include "floor/ShelfManager.h"
#include "floor/TrashBin.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleBurst.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// The tests here call the trigger and collision handlers by hand, except one that drops a real box
// onto the bin. This base supplies what they share: a door, tagged visitors, and readings of hinge
// yaw and sounds played.
class StoreFront : public FloorScene {
 protected:
  // The main door as the store has it: shut by default, standing open three seconds for a passer.
  DoorBehaviour& Door() {
    auto& door = GameObject::Create("MainDoor");
    auto& animator = door.AddComponent<Animator>();
    animator.AddState(0, {"MainDoorClose", 0.5f, false});
    animator.AddState(0, {"MainDoorOpen", 3.f, false});
    auto& behaviour = door.AddComponent<DoorBehaviour>();
    // Gives leaves[0] the hinge at x = -1 with an open yaw of -90, and leaves[1] the hinge at x =
    // 1 with +90. Tests below index the leaves in this order.
    for (float side : {-1.f, 1.f}) {
      auto& hinge = GameObject::Create("hinge", &door.transform());
      hinge.transform().SetLocalPosition({side, 0, 0});
      behaviour.leaves.push_back({Ref<Transform>(hinge.transform()), 0, 90 * side});
    }
    return behaviour;
  }

  // Someone or something with a collider and a tag, for the volumes to notice.
  Collider& Visitor(const char* tag, Vector3 at = {0, 0, -20}) {
    auto& go = GameObject::Create(std::string(tag) + "Visitor");
    go.SetTag(tag);
    go.transform().SetPosition(at);
    return go.AddComponent<BoxCollider>();
  }

  static float YawOf(const Ref<Transform>& hinge) {
    // Folds a yaw read as 0 to 360 into a signed one, so a leaf at 270 reads as -90 and can be
    // compared directly with its openYaw.
    float yaw = hinge->localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
  }

  // Counts exact clip names since the list was last cleared, so a fixture that clears it after its
  // setup leaves that setup's sounds out.
  int Played(const std::string& clip) const {
    return static_cast<int>(std::count(speaker.played.begin(), speaker.played.end(), clip));
  }
};

class Board : public StoreFront {
 protected:
  // The sign's children: 0 post, 1 panel, 2 open face, 3 closed face, 4 the tutorial's pointer,
  // 5 the pointer shown while the store is closed. The scene has been running a moment, so the
  // store has been closed once already.
  Board() : door(Door()) {
    auto& go = GameObject::Create("SignBoard");
    sign = &go.AddComponent<InteractableObjects>();
    sign->type = Type::board;
    signCollider = &go.AddComponent<BoxCollider>();
    const char* parts[] = {"post", "panel", "openBoard", "closeBoard", "tutorial", "closed"};
    // Creation order fixes the child index, and Child(i) finds the parts by index alone;
    // reordering the names would make the tests check the wrong part.
    for (const char* part : parts) GameObject::Create(part, &go.transform());
    sign->openBoard = Ref<GameObject>(Child(2));
    sign->closeBoard = Ref<GameObject>(Child(3));
    sign->animatorDoor = Ref<Animator>(door.GetComponent<Animator>());
    Child(2).SetActive(false);
    auto& desk = GameObject::Create("Desk");
    desk.AddComponent<InteractableObjects>().type = Type::desk;
    deskCollider = &GameObject::Create("counter", &desk.transform()).AddComponent<BoxCollider>();
    // Starts disabled so that a test can tell whether opening the store enabled it: the tutorial
    // does, an ordinary opening doesn't.
    deskCollider->SetEnabled(false);
    // A rack with milk on its one level.
    auto& rack = GameObject::Create("Rack1");
    rack.AddComponent<ShelfManager>().shelfList.emplace_back(Level(4));
    Stock(*rack.GetComponent<ShelfManager>()->shelfList.front(), milk, 2);
    gm->shelves->shelfes.emplace_back(rack);
    // Lets the start of the scene play out, then drops its sounds, so a test's list of played
    // clips holds only what its own presses caused.
    RunFor(1.1);
    speaker.played.clear();
  }
  InteractableObjects& RackLevel() const {
    return *gm->shelves->shelfes.front()->GetComponent<ShelfManager>()->shelfList.front();
  }
  GameObject& Child(int i) const { return sign->transform().GetChild(i).gameObject(); }
  // Turns a hidden bar into the text "(hidden)", so shown and hidden cases can be compared as
  // plain strings without a null check.
  std::string Information() const {
    const std::string* text = ui->visibleInformation();
    return text ? *text : "(hidden)";
  }

  // A reference, so it must be bound in the initializer list; the constructor body then hands this
  // door's animator to the sign.
  DoorBehaviour& door;
  InteractableObjects* sign = nullptr;
  Collider* signCollider = nullptr;
  Collider* deskCollider = nullptr;
};

TEST_F(Board, TheStoreStartsClosedWithTheReminderShowing) {
  EXPECT_EQ(gm->run->storeState, StoreState::closed);
  EXPECT_TRUE(Child(3).activeSelf());
  EXPECT_FALSE(Child(2).activeSelf());
  EXPECT_TRUE(Child(5).activeSelf());
  EXPECT_EQ(Information(), "open the store to deal with customers");
  EXPECT_EQ(door.GetComponent<Animator>()->currentState(), "MainDoorClose");
}

// The order of the cases matters. The stocked case has to come first, because the second empties
// the level and nothing refills it for the third.
TEST_F(Board, OpenedWithNothingOnTheShelvesTheBarSaysHowToGetStockUnlessTheSceneSilencesIt) {
  const struct {
    bool stocked;
    bool notEmpty;
    const char* information;
  } cases[] = {
      {true, false, "(hidden)"},
      {false, false, "Fill racks by ordering products"},
      {false, true, "(hidden)"},
  };
  for (const auto& c : cases) {
    // Later passes begin with the store left open by the pass before, and a press toggles, so it
    // is closed first to make the press under test an opening one.
    if (gm->run->storeState == StoreState::open) sign->BoardInteract();
    RunFor(1.1);
    // The level's list is swapped for an empty one before its products are destroyed, so it keeps
    // no references to them. In the third case the list is already empty and the loop does
    // nothing.
    if (!c.stocked)
      for (auto& p : std::exchange(RackLevel().productPlacedShelf, {})) Destroy(p.get());
    ui->notEmpty = c.notEmpty;
    sign->BoardInteract();
    RunFor(1.1);
    // Read 1.1 seconds after the press, so a message that appears with a short delay is caught as
    // well.
    EXPECT_EQ(Information(), c.information)
        << "stocked " << c.stocked << ", notEmpty " << c.notEmpty;
  }
}

TEST_F(Board, EachPressTurnsTheSignAndTheDoorAndRingsTheSameBell) {
  Animator& animator = *door.GetComponent<Animator>();
  sign->BoardInteract();
  EXPECT_EQ(gm->run->storeState, StoreState::open);
  EXPECT_TRUE(Child(2).activeSelf());
  EXPECT_FALSE(Child(3).activeSelf());
  EXPECT_FALSE(Child(5).activeSelf());
  EXPECT_EQ(animator.currentState(), "MainDoorOpen");
  EXPECT_TRUE(door.open);
  RunFor(1.1);
  EXPECT_EQ(Information(), "(hidden)");

  sign->BoardInteract();
  EXPECT_EQ(gm->run->storeState, StoreState::closed);
  EXPECT_FALSE(Child(2).activeSelf());
  EXPECT_TRUE(Child(3).activeSelf());
  EXPECT_TRUE(Child(5).activeSelf());
  EXPECT_EQ(animator.currentState(), "MainDoorClose");
  EXPECT_FALSE(door.open);
  EXPECT_EQ(Information(), "open the store to deal with customers");
  // One entry for the opening press and one for the closing press: both directions ring the same
  // clip, and nothing else sounds in between.
  EXPECT_THAT(speaker.played, ElementsAre("shopOpen", "shopOpen"));
  // Outside the tutorial the sign stays usable and the desk is left as it was.
  EXPECT_TRUE(signCollider->enabled());
  EXPECT_FALSE(deskCollider->enabled());
}

// Covers the opening press in the tutorial and the closings around it. Closing first shows that
// only the opening marks the tutorial done: the setting is still 0 after CloseTheStore and becomes
// 1 after the press.
TEST_F(Board, TheTutorialsOpeningLocksTheSignOpensTheDeskAndMarksTheTutorialDone) {
  gm->run->isTutorial = true;
  SettingsStore::SetInt("tutsDone", 0);
  sign->CloseTheStore();
  EXPECT_EQ(SettingsStore::GetInt("tutsDone"), 0);

  sign->BoardInteract();
  EXPECT_EQ(gm->run->storeState, StoreState::open);
  EXPECT_EQ(SettingsStore::GetInt("tutsDone"), 1);
  EXPECT_FALSE(signCollider->enabled());
  EXPECT_TRUE(deskCollider->enabled());
  EXPECT_FALSE(Child(4).activeSelf());
  EXPECT_EQ(Information(), "go to counter");

  // Closing during the tutorial leaves the objective and the closed-store pointer alone.
  Child(5).SetActive(false);
  // The pointer was hidden by hand just before, so a closing that switched it on, as it does
  // outside the tutorial, would show up here.
  sign->CloseTheStore();
  EXPECT_FALSE(Child(5).activeSelf());
  EXPECT_EQ(Information(), "go to counter");
}

struct DoorCase {
  const char* what;
  const char* tag;
  bool storeOpen;
  bool swingsOpen;
  bool chimes;
};

// GoogleTest prints a parameter through this operator, so a failure names the case in words
// instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const DoorCase& c) {
  return os << c.what;
}

class MainDoor : public StoreFront, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(MainDoor, OpensForThePlayerAtAClosedStoreAndChimesForCustomers) {
  const DoorCase& c = GetParam();
  DoorBehaviour& door = Door();
  // Sets only the flag and doesn't play the opening state, so the leaves are still at yaw 0. That
  // is why the open-store case expects no swing: the player's arrival must not start one.
  door.open = c.storeOpen;
  Frames(1);
  door.OnTriggerEnter(Visitor(c.tag));
  RunFor(0.7);
  // By 0.7 seconds an opening leaf has to be within half a degree of its own openYaw, -90 or 90,
  // and in the other cases still at 0.
  for (const DoorBehaviour::Leaf& leaf : door.leaves)
    EXPECT_NEAR(YawOf(leaf.hinge), c.swingsOpen ? leaf.openYaw : 0, 0.5f);
  EXPECT_EQ(Played("door"), c.chimes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    , MainDoor,
    ::testing::Values(DoorCase{"the player at a closed store", "Player", false, true, false},
                      DoorCase{"the highlighter at a closed store", "Highlighter", false, true,
                               false},
                      DoorCase{"the player at an open store", "Player", true, false, false},
                      DoorCase{"a customer", "NPC", false, false, true},
                      DoorCase{"a box", "Box", false, false, false}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "a customer"
      // becomes "a_customer". The names must also stay unique within the suite.
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(StoreFront, AtAClosedStoreTheDoorShutsOnlyOnceTheDoorwayIsClear) {
  DoorBehaviour& door = Door();
  Frames(1);
  Collider& player = Visitor("Player");
  door.OnTriggerEnter(player);
  // Four seconds outlasts the three-second open state, so a door still at -90 is held by the
  // player in the doorway and not by the length of the clip.
  RunFor(4);
  EXPECT_NEAR(YawOf(door.leaves[0].hinge), -90, 0.5f);
  door.OnTriggerExit(player);
  RunFor(0.7);
  EXPECT_NEAR(YawOf(door.leaves[0].hinge), 0, 0.5f);
  EXPECT_NEAR(YawOf(door.leaves[1].hinge), 0, 0.5f);
}

TEST_F(StoreFront, AnOpenStoresDoorStandsOpen) {
  DoorBehaviour& door = Door();
  Frames(1);
  door.open = true;
  door.GetComponent<Animator>()->Play("MainDoorOpen");
  // Longer than the three-second open state and with no visitor in the doorway, so only the open
  // flag can account for the door still standing at 90.
  RunFor(5);
  EXPECT_NEAR(YawOf(door.leaves[1].hinge), 90, 0.5f);
}

struct FridgeCase {
  const char* what;
  bool freezer;
  Vector3 axis;
};

std::ostream& operator<<(std::ostream& os, const FridgeCase& c) {
  return os << c.what;
}

class Fridge : public StoreFront, public ::testing::WithParamInterface<FridgeCase> {
 protected:
  // The opener sits on the zone and turns a separate door object, from 0 to -100 degrees. The
  // freezer flag comes from the parameter, as does the axis the poses are measured about.
  Fridge() {
    auto& zone = GameObject::Create("fridgeZone");
    opener = &zone.AddComponent<FridgeOpener>();
    opener->fridgeDoor = Ref<GameObject>(GameObject::Create("fridgeDoor"));
    opener->startRotation = 0;
    opener->endRotation = -100;
    opener->freezer = GetParam().freezer;
    Frames(1);
  }
  Quaternion Pose(float degrees) const { return Quaternion::AngleAxis(degrees, GetParam().axis); }
  // Degrees between the door's present rotation and a given pose. A door halfway through its
  // swing, at -50, is 50 from shut and 50 from open.
  float From(float degrees) const {
    return Quaternion::Angle(opener->fridgeDoor->transform().localRotation(), Pose(degrees));
  }
  FridgeOpener* opener = nullptr;
};

TEST_P(Fridge, SwingsOpenInAboutASecondForShoppersAndShutWhenTheyLeave) {
  Collider& customer = Visitor("NPC");
  opener->OnTriggerEnter(customer);
  RunFor(0.5);
  // Being more than 30 degrees from both ends puts the door partway through, which rules out a
  // jump straight to open. The next check, 1.1 seconds after the arrival, requires the swing to be
  // finished.
  EXPECT_GT(From(0), 30.f);
  EXPECT_GT(From(-100), 30.f);
  RunFor(0.6);
  EXPECT_LT(From(-100), 0.1f);

  opener->OnTriggerExit(customer);
  RunFor(1.1);
  EXPECT_LT(From(0), 0.1f);

  // Anyone else passing by leaves it shut.
  opener->OnTriggerEnter(Visitor("Box"));
  RunFor(1.1);
  EXPECT_LT(From(0), 0.1f);
}

// The first shopper doesn't leave in between. The second arrival alone puts the door back near 0,
// from more than 40 degrees open, and the full swing then takes its usual second again.
TEST_P(Fridge, ASecondShopperArrivingWhileItOpensStartsTheSwingAgainFromShut) {
  opener->OnTriggerEnter(Visitor("Player"));
  RunFor(0.6);
  ASSERT_GT(From(0), 40.f);
  opener->OnTriggerEnter(Visitor("NPC"));
  Frames(1);
  EXPECT_LT(From(0), 5.f);
  RunFor(1.1);
  EXPECT_LT(From(-100), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(, Fridge,
                         ::testing::Values(FridgeCase{"upright", false, {0, 1, 0}},
                                           FridgeCase{"freezer", true, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

class DuringNextFrame : public Component {
 public:
  std::function<void()> run;
  void Update() override {
    // The function is moved out before it is called, so it runs in one frame only, and a function
    // that sets run again while running keeps its new value.
    if (run) std::exchange(run, nullptr)();
  }
};

class Trash : public StoreFront {
 protected:
  Trash() {
    auto& go = GameObject::Create("TrashBin");
    // With the holder 0.6 above it, the bin's dust is expected at (4, 0.6, 4).
    go.transform().SetPosition({4, 0, 4});
    bin = &go.AddComponent<TrashBin>();
    auto& inside = GameObject::Create("placeHolder", &go.transform());
    inside.transform().SetLocalPosition({0, 0.6f, 0});
    bin->placeHolder = Ref<Transform>(inside.transform());
    // Made after the controller wired the store, the bin is handed the saves as it would be.
    bin->world = gm->world;
    Frames(1);
  }
  // A box of milk standing in the world, as its world-file record says.
  InteractableObjects& RecordedBox(int n, Vector3 at) {
    // Needs n of at least 1, because the record is saved through the box's first product and
    // front() on an empty list is undefined.
    InteractableObjects& box = Box(milk, n, 8, at);
    gm->SaveInstantiatedObject(box.productPlacedBox.front().get(), "Milk", n, &box.gameObject());
    return box;
  }
  // Contacts reported within one physics step, inside a frame as the physics reports them.
  void Hit(GameObject& thing, int contacts = 1) {
    // The contacts are delivered from a component's Update, all within one frame. With two of
    // them, the second hands the bin the same object it has just dealt with. The lambda refers to
    // the caller's object, which is fine because Frames(1) runs it before Hit returns.
    auto& step = GameObject::Create("physicsStep").AddComponent<DuringNextFrame>();
    step.run = [this, &thing, contacts] {
      Collision c;
      c.gameObject = &thing;
      for (int i = 0; i < contacts; ++i) bin->OnCollisionEnter(c);
    };
    Frames(1);
  }
  // Positions in the order the records are stored, so the tests check which records are left and
  // also that their order is kept.
  std::vector<Vector3> RecordedPlaces() {
    std::vector<Vector3> out;
    for (const InstantiatedObjectData& e : gm->LoadGameData().instantiatedObjects)
      out.push_back(e.position);
    return out;
  }
  TrashBin* bin = nullptr;
};

TEST_F(Trash, ABoxHittingTheBinGoesUpInDustAndOnlyItsOwnRecordIsForgotten) {
  // This box and the next hold the same product and the same count, so their records differ only
  // in where they stand. Removing a record by name or quantity could take the wrong one.
  InteractableObjects& thrown = RecordedBox(3, {4, 1, 4});
  RecordedBox(3, {2, 0, 2});
  // A record no box in the world holds yet: only a match by product name could take it.
  GameData data = gm->LoadGameData();
  data.instantiatedObjects.push_back({"Milk", {1, 0, 1}, Quaternion::identity(), 3});
  gm->SaveGameData(data);
  // A Ref tests false once its object is destroyed, which lets the test ask about the box after
  // the bin has taken it.
  Ref<GameObject> gone(thrown.gameObject());
  auto& outlined = GameObject::Create("outlined");
  player->highlightedObjects.emplace_back(outlined);

  // Contacts in two places in one step report the box twice.
  Hit(thrown.gameObject(), 2);
  EXPECT_FALSE(gone);
  EXPECT_THAT(RecordedPlaces(), ElementsAre(Vector3{2, 0, 2}, Vector3{1, 0, 1}));
  EXPECT_THAT(speaker.played, ElementsAre("delete"));
  EXPECT_TRUE(player->highlightedObjects.empty());
  std::vector<ParticleBurst*> bursts;
  for (GameObject* go : rt.objects())
    if (auto* b = go->GetComponent<ParticleBurst>()) bursts.push_back(b);
  // Two contacts must still give one burst and one sound. This is an assertion because the next
  // line indexes the first burst.
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_LT(Vector3::Distance(bursts[0]->transform().position(), {4, 0.6f, 4}), 1e-5f);
}

// An empty box has no product through which to find a record, so the bin must still destroy it and
// leave the other box's record alone.
TEST_F(Trash, AnEmptyBoxGoesWithoutTouchingTheRecords) {
  RecordedBox(2, {1, 0, 1});
  InteractableObjects& empty = Box(milk, 0, 8, {4, 1, 4});
  Ref<GameObject> gone(empty.gameObject());
  Hit(empty.gameObject());
  EXPECT_FALSE(gone);
  EXPECT_THAT(RecordedPlaces(), ElementsAre(Vector3{1, 0, 1}));
}

TEST_F(Trash, OnlyBoxesAreSwallowed) {
  for (const char* tag : {"Untagged", "NPC", "Player"}) {
    auto& thing = GameObject::Create("thing");
    thing.SetTag(tag);
    Ref<GameObject> kept(thing);
    Hit(thing);
    EXPECT_TRUE(kept) << tag;
  }
  EXPECT_TRUE(speaker.played.empty());
}

TEST_F(Trash, ABoxDroppedOntoTheBinIsSwallowed) {
  // The bin's collider reaches up to 0.9 and the box's underside starts at 1.6, a fall of 0.7 that
  // takes about 0.4 seconds at ordinary gravity, well within the run. Here the physics reports the
  // contact instead of Hit.
  bin->gameObject().AddComponent<BoxCollider>(Vector3{0.7f, 0.9f, 0.7f}, Vector3{0, 0.45f, 0});
  InteractableObjects& box = Box(milk, 2, 8, {4, 1.6f, 4});
  box.gameObject().AddComponent<BoxCollider>(Vector3{0.5f, 0.3f, 0.4f}, Vector3{0, 0.15f, 0});
  box.gameObject().AddComponent<Rigidbody>();
  Ref<GameObject> gone(box.gameObject());
  RunFor(1.5);
  EXPECT_FALSE(gone);
  EXPECT_EQ(Played("delete"), 1);
}

class Lid : public StoreFront {
 protected:
  Lid() {
    auto& zone = GameObject::Create("binZone");
    lid = &zone.AddComponent<TrasahBinInteraction>();
    auto& cap = GameObject::Create("binCap");
    // The cap starts turned by 180 degrees, and the poses expected below keep that yaw: lifting
    // changes only the pitch, from 0 to -75.
    cap.transform().SetEulerAngles({0, 180, 0});
    lid->binCap = Ref<Transform>(cap.transform());
    Frames(1);
  }
  float From(Vector3 euler) const {
    return Quaternion::Angle(lid->binCap->rotation(), Quaternion::Euler(euler));
  }
  TrasahBinInteraction* lid = nullptr;
};

TEST_F(Lid, LiftsForThePlayerOverASecondAndDropsWhenThePlayerLeaves) {
  Collider& player = Visitor("Player");
  lid->OnTriggerEnter(player);
  RunFor(0.5);
  // Halfway through the second the cap must still be short of its lifted pose, which shows a
  // gradual lift and not a jump.
  EXPECT_GT(From({-75, 180, 0}), 1.f);
  RunFor(0.55);
  EXPECT_LT(From({-75, 180, 0}), 0.1f);
  lid->OnTriggerExit(player);
  RunFor(1.05);
  EXPECT_LT(From({0, 180, 0}), 0.1f);

  // A customer leaves the lid down. The throw button is still hidden too, although the player came
  // by earlier, because this isn't the tutorial.
  lid->OnTriggerEnter(Visitor("NPC"));
  RunFor(1.05);
  EXPECT_LT(From({0, 180, 0}), 0.1f);
  EXPECT_FALSE(ui->_throwButton->activeSelf());
}

TEST_F(Lid, InTheTutorialAPlayerCarryingABoxIsToldToThrowIt) {
  gm->run->isTutorial = true;
  // The empty-handed visit comes first, while the button and bar are still untouched, so it shows
  // that the tutorial alone isn't enough and a carried box is needed as well.
  lid->OnTriggerEnter(Visitor("Player"));
  EXPECT_FALSE(ui->_throwButton->activeSelf());
  EXPECT_EQ(ui->visibleInformation(), nullptr);

  // The carried box holds no products, so the hint depends on carrying a box and not on what is in
  // it.
  Carry(Box(milk, 0));
  lid->OnTriggerEnter(Visitor("Player"));
  EXPECT_TRUE(ui->_throwButton->activeSelf());
  ASSERT_NE(ui->visibleInformation(), nullptr);
  EXPECT_EQ(*ui->visibleInformation(), "throw box");
}

}  // namespace
}  // namespace cs::test
