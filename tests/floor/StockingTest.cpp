// Stocking a shelf level from the carried box and taking products back: the flight to the slot,
// the level saved at the press (a product in flight is the level's already), the price tag, and
// every reason a product stays where it is.
#include <gmock/gmock.h>

#include <functional>

#include "FloorScene.h"
#include "floor/ShelfKeys.h"
#include "floor/TrashBin.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleBurst.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// The case tables name goods by this enum, and Of turns the name into the fixture's template
// inside the test.
enum class Goods { Milk, Soap, Shirt };

// A typical test carries a box, runs a frame, presses Place or takes a product back, then compares
// three things: the product lists of box and level, the product's parent and position, and the
// saved count. The lists and the count change at the press, while the position catches up over
// later frames.
class Stocking : public FloorScene {
 protected:
  const Template& Of(Goods g) const {
    return g == Goods::Milk ? milk : g == Goods::Soap ? soap : shirt;
  }

  // The level's saved count, or -1 while it has never been saved.
  static int SavedCount(InteractableObjects& level) {
    // The key is built from the level's present position, so a level moved to other rounded
    // coordinates since its save also reads as -1.
    return SettingsStore::GetInt(
        ShelfKeyBase(level.gameObject().name(), level.transform().position()) + "Count", -1);
  }
  static Vector3 SlotOf(InteractableObjects& level, size_t i) {
    return level.productsPlaceHolderShelf.at(i)->position();
  }
  // Runs frames until `done`, for at most two seconds.
  bool RunUntil(const std::function<bool()>& done) {
    // The condition is tested before each frame and once more at the end, so one that already
    // holds costs no frame. It is called repeatedly and must not change anything.
    for (int i = 0; i < 120 && !done(); ++i) Frames(1);
    return done();
  }
  std::vector<ParticleBurst*> Bursts() const {
    std::vector<ParticleBurst*> out;
    // Objects already marked for destruction can still be in the runtime's list, so they are
    // skipped to avoid counting a finished burst.
    for (GameObject* go : rt.objects())
      if (auto* b = go->GetComponent<ParticleBurst>(); b && !go->destroyPending()) out.push_back(b);
    return out;
  }
  int Played(const std::string& clip) const {
    return static_cast<int>(std::count(speaker.played.begin(), speaker.played.end(), clip));
  }
};

TEST_F(Stocking, TheBoxsLastProductFliesToTheNextSlotAndTheLevelIsSavedAtThePress) {
  InteractableObjects& box = Box(milk, 3);
  InteractableObjects& level = Level(6);
  Carry(box);
  Frames(1);
  // The product is remembered before the press, because the press takes it out of the box's list.
  Ref<GameObject> last = box.productPlacedBox.back();

  EXPECT_TRUE(Place(level));
  ASSERT_THAT(level.productPlacedShelf, ElementsAre(last));
  EXPECT_EQ(box.productPlacedBox.size(), 2u);
  EXPECT_EQ(last->transform().parent(), &level.transform());
  // Still on its way, and counted by the level already: a run stopped now keeps it there.
  EXPECT_GT(Vector3::Distance(last->transform().position(), SlotOf(level, 0)), 1.f);
  EXPECT_EQ(SavedCount(level), 1);
  EXPECT_EQ(Played("throw"), 1);

  // The burst marks the landing, so its appearance is the signal that the flight is over and the
  // exact pose can be checked.
  ASSERT_TRUE(RunUntil([&] { return !Bursts().empty(); }));
  EXPECT_LT(Vector3::Distance(last->transform().position(), SlotOf(level, 0)), 1e-5f);
  EXPECT_EQ(last->transform().localRotation(), Quaternion::identity());
  EXPECT_LT(Vector3::Distance(last->transform().localScale(), Vector3::one()), 1e-5f);
  std::vector<ParticleBurst*> bursts = Bursts();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_LT(Vector3::Distance(bursts[0]->transform().position(), SlotOf(level, 0)), 1e-5f);
  EXPECT_TRUE(bursts[0]->isPlaying());

  // Two more at once land in slot order.
  EXPECT_TRUE(Place(level));
  // No frame runs between these two presses, so the third product must be given slot 2 while the
  // second is still on its way to slot 1.
  EXPECT_TRUE(Place(level));
  EXPECT_EQ(SavedCount(level), 3);
  // The wait is for the product bound for the last slot; the loop below then checks that the
  // earlier ones are in place as well.
  ASSERT_TRUE(RunUntil([&] {
    return Vector3::Distance(level.productPlacedShelf[2]->transform().position(),
                             SlotOf(level, 2)) < 1e-5f;
  }));
  for (size_t i = 0; i < 3; ++i)
    EXPECT_LT(
        Vector3::Distance(level.productPlacedShelf[i]->transform().position(), SlotOf(level, i)),
        1e-5f)
        << i;
  EXPECT_TRUE(box.productPlacedBox.empty());
  EXPECT_EQ(level.LoaldProductName(), "Milk");
  EXPECT_EQ(level.priceTag->text, "12.50$");
  // An ASSERT, since the next line reads through the sprite.
  ASSERT_TRUE(level.icon->sprite);
  EXPECT_EQ(level.icon->sprite->name, "Milk icon");
}

TEST_F(Stocking, ABoxOfEightOnALevelOfSixLeavesTwoInTheBox) {
  InteractableObjects& box = Box(milk, 8);
  InteractableObjects& level = Level(6);
  Carry(box);
  Frames(1);
  // The answer is dropped because two of the eight presses must be refused. Six slots fill and 8 -
  // 6 = 2 products stay in the box.
  for (int press = 0; press < 8; ++press) {
    (void)Place(level);
    Frames(2);
  }
  EXPECT_EQ(level.productPlacedShelf.size(), 6u);
  EXPECT_EQ(box.productPlacedBox.size(), 2u);
  EXPECT_EQ(level.GetInteractableState(), State::full);
  // A refused press makes no throw sound, so eight presses give six.
  EXPECT_EQ(Played("throw"), 6);
  ASSERT_TRUE(RunUntil([&] { return SavedCount(level) == 6; }));
}

// Names for the plain booleans, so that the rows below can be read without counting fields.
constexpr bool kOpen = true, kClosed = false;
constexpr bool kFoodShelf = false, kClothesShelf = true;
// Moves is the one effect in which a product leaves the box. With either panel the product stays
// too, but the player is also shown a panel.
enum class Effect { Moves, Stays, RackPanel, FridgePanel };

// The box and the level are described apart so that a row can set them against each other. A row
// that moves leaves the reason null, which the test reads as an empty text.
struct PlaceCase {
  const char* what;
  struct {
    Goods goods;
    int count;
    bool opened;
  } box;
  struct {
    bool clothing;
    Goods goods;
    int count;  // of 4 slots
  } level;
  Effect outcome;
  const char* refused = nullptr;  // the reason the player is told, when it stays
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c) {
  return os << c.what;
}

class Placing : public Stocking, public ::testing::WithParamInterface<PlaceCase> {};

// Each row makes one press and checks both sides of it, so a product can be neither lost nor
// doubled. For the last free slot the level goes from 3 to 4 and the box from 3 to 2.
TEST_P(Placing, MovesOnlyWhatTheLevelTakesAndPointsClothesAndFoodToTheirShelves) {
  const PlaceCase& c = GetParam();
  bool moves = c.outcome == Effect::Moves;
  InteractableObjects& box = Box(Of(c.box.goods), c.box.count);
  InteractableObjects& level = Level(4, c.level.clothing);
  Stock(level, Of(c.level.goods), c.level.count);
  Carry(box, c.box.opened);
  Frames(1);
  // An empty box has no last product, and calling back() on an empty list is undefined, so a null
  // reference stands in.
  Ref<GameObject> last = box.productPlacedBox.empty() ? nullptr : box.productPlacedBox.back();

  Outcome answer = Place(level);
  // The null is turned into an empty string first, because a string must not be compared with a
  // null pointer.
  EXPECT_EQ(answer.reason(), c.refused ? c.refused : "");
  EXPECT_EQ(answer.done(), moves);
  // Half a second of frames gives a wrong late change, such as a product leaving after a refusal,
  // time to show.
  Frames(30);
  EXPECT_EQ(level.productPlacedShelf.size(), static_cast<size_t>(c.level.count + (moves ? 1 : 0)));
  EXPECT_EQ(box.productPlacedBox.size(), static_cast<size_t>(c.box.count - (moves ? 1 : 0)));
  if (last && moves) {
    EXPECT_EQ(level.productPlacedShelf.back(), last);
  } else if (last) {
    EXPECT_EQ(box.productPlacedBox.back(), last);
    // A product that stayed is still the child of its own slot. The index cannot go below zero,
    // because a non-null last means the box held at least one.
    EXPECT_EQ(last->transform().parent(),
              box.productsPlaceHolderBox.at(static_cast<size_t>(c.box.count - 1)).get());
  }
  // Both panels are checked in each row, so a plain move or refusal must open neither, and a wrong
  // shelf must open only its own.
  EXPECT_EQ(ui->rackPanel->activeSelf(), c.outcome == Effect::RackPanel);
  EXPECT_EQ(ui->fridgePanel->activeSelf(), c.outcome == Effect::FridgePanel);
}

using enum Goods;
// In the two wrong-shelf rows the level is empty, so the refusal can only come from the kind of
// shelf and not from a product line already on it.
INSTANTIATE_TEST_SUITE_P(
    , Placing,
    ::testing::Values(
        PlaceCase{"same line with room", {Milk, 3, kOpen}, {kFoodShelf, Milk, 2}, Effect::Moves},
        PlaceCase{"the last free slot", {Milk, 3, kOpen}, {kFoodShelf, Milk, 3}, Effect::Moves},
        PlaceCase{"a full level",
                  {Milk, 3, kOpen},
                  {kFoodShelf, Milk, 4},
                  Effect::Stays,
                  "the shelf is full"},
        PlaceCase{"another product line",
                  {Milk, 3, kOpen},
                  {kFoodShelf, Soap, 1},
                  Effect::Stays,
                  "the shelf holds another product"},
        PlaceCase{"a closed box",
                  {Milk, 3, kClosed},
                  {kFoodShelf, Milk, 0},
                  Effect::Stays,
                  "the box is closed"},
        PlaceCase{"an empty box",
                  {Milk, 0, kOpen},
                  {kFoodShelf, Milk, 0},
                  Effect::Stays,
                  "the box is empty"},
        PlaceCase{
            "clothes on their shelf", {Shirt, 3, kOpen}, {kClothesShelf, Shirt, 1}, Effect::Moves},
        PlaceCase{"clothes in a fridge",
                  {Shirt, 3, kOpen},
                  {kFoodShelf, Milk, 0},
                  Effect::RackPanel,
                  "clothes go on the clothing shelf"},
        PlaceCase{"food on the clothes shelf",
                  {Milk, 3, kOpen},
                  {kClothesShelf, Milk, 0},
                  Effect::FridgePanel,
                  "the clothing shelf takes only clothes"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in test names, so the spaces are
      // replaced. A new row needs a unique description without other punctuation.
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(Stocking, ClothesUnfoldOnTheShelf) {
  InteractableObjects& box = Box(shirt, 2);
  InteractableObjects& level = Level(4, true);
  Carry(box);
  Frames(1);
  EXPECT_TRUE(Place(level));
  // No frame runs after the press, so the garment must already be in its open state while it is
  // still on its way.
  auto* animator = level.productPlacedShelf.at(0)->GetComponentInChildren<Animator>(true);
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentState(), "shirt_Open");
}

// The level always holds milk, so Soap in the box is what makes the lines differ. The slot count
// is given per row to let a box be exactly full.
struct TakeBackCase {
  const char* what;
  int onShelf;  // milk
  Goods inBox;
  int boxed;
  int boxSlots;
  bool moves;
  const char* refused = nullptr;
};

std::ostream& operator<<(std::ostream& os, const TakeBackCase& c) {
  return os << c.what;
}

class TakingBack : public Stocking, public ::testing::WithParamInterface<TakeBackCase> {};

// The product leaves from the end of the level's list and joins the end of the box's. With 3 on
// the level and 2 boxed, the level ends with 2 saved and the box with 3.
TEST_P(TakingBack, TheLevelsLastProductGoesIntoTheNextSlotOfABoxThatCanHoldIt) {
  const TakeBackCase& c = GetParam();
  InteractableObjects& level = Level(4);
  Stock(level, milk, c.onShelf);
  InteractableObjects& box = Box(Of(c.inBox), c.boxed, c.boxSlots);
  Carry(box);
  Frames(1);
  Ref<GameObject> last =
      level.productPlacedShelf.empty() ? nullptr : level.productPlacedShelf.back();
  // A box is saved under its object's instance id, unlike a level, whose key comes from name and
  // position.
  std::string boxKey = std::to_string(box.gameObject().GetInstanceID()) + "Count";

  Aim(level);
  Outcome answer = player->TakeBackPlacedProducts();
  EXPECT_EQ(answer.done(), c.moves);
  EXPECT_EQ(answer.reason(), c.refused ? c.refused : "");
  Frames(2);
  EXPECT_EQ(level.productPlacedShelf.size(), static_cast<size_t>(c.onShelf - (c.moves ? 1 : 0)));
  EXPECT_EQ(box.productPlacedBox.size(), static_cast<size_t>(c.boxed + (c.moves ? 1 : 0)));
  if (c.moves) {
    EXPECT_EQ(box.productPlacedBox.back(), last);
    // After a take-back the product is a child of the box itself, though it sits exactly at the
    // slot's position.
    EXPECT_EQ(last->transform().parent(), &box.transform());
    // The number boxed before the move is also the index of the next free slot: with 2 inside, the
    // product goes to index 2.
    Vector3 slot = box.productsPlaceHolderBox.at(static_cast<size_t>(c.boxed))->position();
    EXPECT_LT(Vector3::Distance(last->transform().position(), slot), 1e-5f);
    EXPECT_EQ(SettingsStore::GetInt(boxKey, -1), c.boxed + 1);
  } else {
    if (last) {
      EXPECT_EQ(level.productPlacedShelf.back(), last);
    }
    // A refused take-back must not write the box's count either, so the default of -1 comes back.
    EXPECT_EQ(SettingsStore::GetInt(boxKey, -1), -1);
  }
  // A take-back saves the level as it now stands; a refused one leaves it unsaved.
  EXPECT_EQ(SavedCount(level), c.moves ? c.onShelf - 1 : -1);
}

// The empty-box row shows that a box without products takes any line the level offers it here,
// whereas one holding Soap refuses milk. The full box is of the same line, so only its slots can
// be the reason.
INSTANTIATE_TEST_SUITE_P(, TakingBack,
                         ::testing::Values(TakeBackCase{"into a box of its line", 3, Milk, 2, 8,
                                                        true},
                                           TakeBackCase{"into an empty box", 1, Milk, 0, 8, true},
                                           TakeBackCase{"into a box of another line", 2, Soap, 2, 8,
                                                        false, "the box holds another product"},
                                           TakeBackCase{"into a box with every slot taken", 2, Milk,
                                                        8, 8, false, "the box is full"},
                                           TakeBackCase{"from an empty level", 0, Milk, 2, 8, false,
                                                        "the shelf is empty"}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(Stocking, AProductTakenBackOnItsWayToTheShelfStaysInTheBox) {
  InteractableObjects& box = Box(milk, 2);
  InteractableObjects& level = Level(4);
  Carry(box);
  Frames(1);
  EXPECT_TRUE(Place(level));
  Ref<GameObject> flying = level.productPlacedShelf.at(0);
  // Two frames are far fewer than the flight takes, so the product is taken back in mid-air.
  Frames(2);
  Aim(level);
  EXPECT_TRUE(player->TakeBackPlacedProducts());
  ASSERT_EQ(box.productPlacedBox.back(), flying);
  // A full second passes so that a shelf flight left running would have had time to pull the
  // product out of the box again.
  Frames(60);
  // The box held 2 and gave one away, so the returning product belongs at index 1.
  Vector3 boxSlot = box.productsPlaceHolderBox.at(1)->position();
  EXPECT_LT(Vector3::Distance(flying->transform().position(), boxSlot), 1e-5f);
  EXPECT_EQ(flying->transform().parent(), &box.transform());
  EXPECT_TRUE(level.productPlacedShelf.empty());
  // The press had saved a count of 1. The take-back must overwrite it, or a restart would bring
  // back a product that is in the box.
  EXPECT_EQ(SavedCount(level), 0);
}

TEST_F(Stocking, InTheTutorialATakeBackDoesNotSaveTheBox) {
  gm->run->isTutorial = true;
  InteractableObjects& level = Level(4);
  Stock(level, milk, 2);
  InteractableObjects& box = Box(milk, 1);
  Carry(box);
  Aim(level);
  EXPECT_TRUE(player->TakeBackPlacedProducts());
  EXPECT_EQ(box.productPlacedBox.size(), 2u);
  // The check is for a missing key rather than a count, because even a saved zero would mean the
  // box had been written.
  EXPECT_FALSE(SettingsStore::HasKey(std::to_string(box.gameObject().GetInstanceID()) + "Count"));
}

TEST_F(Stocking, ThePriceTagFollowsPriceChangesAndReadsZeroOnceTheLevelIsEmpty) {
  InteractableObjects& level = Level(4);
  Stock(level, milk, 2);
  Frames(1);  // the level subscribes to price changes as it starts
  level.UpdateProductPrice();
  EXPECT_EQ(level.priceTag->text, "12.50$");

  // Storing the new price does not by itself redraw the tag; the UpdatePrice call that follows
  // tells the subscribed levels to read it.
  catalog.SaveProProductPickedPrice("Milk", 3);
  gm->prices->UpdatePrice();
  EXPECT_EQ(level.priceTag->text, "3.00$");

  InteractableObjects& box = Box(milk, 0);
  Carry(box);
  Aim(level);
  EXPECT_TRUE(player->TakeBackPlacedProducts());
  EXPECT_TRUE(player->TakeBackPlacedProducts());
  EXPECT_EQ(level.priceTag->text, "3.00$");  // a take-back leaves the tag alone
  gm->prices->UpdatePrice();
  // An emptied level shows this exact text, spaces included, and not a formatted price such as
  // "0.00$". Its icon stays, because the level still stands for its last line.
  EXPECT_EQ(level.priceTag->text, " 0 $");
  ASSERT_TRUE(level.icon->sprite);
  EXPECT_EQ(level.icon->sprite->name, "Milk icon");
}

TEST_F(Stocking, InTheTutorialTheEighthProductSendsThePlayerToTheTrashBin) {
  gm->run->isTutorial = true;
  // The path to the first rack is on the floor; the one to the bin and its pointer wait.
  auto& rackPath = GameObject::Create("rackPath");
  auto& binPath = GameObject::Create("binPath");
  binPath.SetActive(false);
  gm->tutorial->rackPath = Ref<GameObject>(rackPath);
  gm->tutorial->binPath = Ref<GameObject>(binPath);
  auto& bin = GameObject::Create("TrashBin");
  auto& trash = bin.AddComponent<TrashBin>();
  auto& arrow = GameObject::Create("tutorialPointer", &bin.transform());
  arrow.SetActive(false);
  trash.tutorailArrow = Ref<GameObject>(arrow);
  auto& binCollider = bin.AddComponent<BoxCollider>();
  // The bin starts with its collider off so the test can see the tutorial step switch it on.
  binCollider.SetEnabled(false);
  InteractableObjects& box = Box(milk, 8);
  // The level has eight slots, so the eighth press is a real placement and not a refusal by a full
  // shelf.
  InteractableObjects& level = Level(8);
  Carry(box);
  Frames(1);

  // Seven placements must change nothing; a step that came early would send the player off with
  // products still in the box.
  for (int press = 0; press < 7; ++press) EXPECT_TRUE(Place(level));
  EXPECT_TRUE(rackPath.activeSelf());
  EXPECT_FALSE(binPath.activeSelf());
  EXPECT_FALSE(binCollider.enabled());
  EXPECT_EQ(ui->visibleInformation(), nullptr);

  // The eighth placement does the whole hand-over in one press, with no frame in between: one path
  // goes, the other appears with its pointer, and the bin becomes usable.
  EXPECT_TRUE(Place(level));
  EXPECT_FALSE(rackPath.activeSelf());
  EXPECT_TRUE(binPath.activeSelf());
  EXPECT_TRUE(arrow.activeSelf());
  EXPECT_TRUE(binCollider.enabled());
  ASSERT_NE(ui->visibleInformation(), nullptr);
  EXPECT_EQ(*ui->visibleInformation(), "follow path go to trash");
}

TEST_F(Stocking, TheTutorialNeverHidesAShelfLevelStandingWhereTheRackPointerWouldBe) {
  gm->run->isTutorial = true;
  auto& rack = GameObject::Create("Rack1");
  // The five parts are added first, so the level attached after them is the rack's sixth child, a
  // place where a lookup by child order could take it for a pointer.
  for (int i = 0; i < 5; ++i) GameObject::Create("part", &rack.transform());
  InteractableObjects& level = Level(8);
  level.transform().SetParent(&rack.transform());
  // The list is replaced as a whole, which makes this rack the first and only one the tutorial can
  // find.
  gm->shelves->shelfes = {Ref<GameObject>(rack)};
  InteractableObjects& box = Box(milk, 8);
  Carry(box);
  Frames(1);
  for (int press = 0; press < 8; ++press) EXPECT_TRUE(Place(level));
  // The eighth press has just run the tutorial's clean-up. Had the level been mistaken for the
  // pointer, it would now be inactive along with its eight products.
  EXPECT_TRUE(level.gameObject().activeSelf());
  EXPECT_EQ(level.productPlacedShelf.size(), 8u);
}

}  // namespace
}  // namespace cs::test
