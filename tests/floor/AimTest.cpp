// What the HUD offers for the aimed object, for each kind and each thing the player can carry.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

// An EmptyBox is closed as well as empty; ClosedBox and OpenBox both hold four products and differ
// in their lid alone.
enum class Carry { Nothing, EmptyBox, ClosedBox, OpenBox };

// One flag for each of the four HUD buttons and one for the target's highlight, so a whole answer
// can be compared at once and written as five digits in the table.
struct Offer {
  bool interact, thrown, price, furniture, highlight;
  bool operator==(const Offer&) const = default;
};

// Lets a failed comparison name each flag instead of printing raw bytes.
std::ostream& operator<<(std::ostream& os, const Offer& o) {
  return os << "{interact " << o.interact << ", throw " << o.thrown << ", price " << o.price
            << ", furniture " << o.furniture << ", highlight " << o.highlight << "}";
}

class Aim : public RuntimeFixture {
 protected:
  Aim() {
    // The data directory is redirected before the scene is built, so settings are read from and
    // written to the temporary folder from the start.
    DataDir::Set(dataDir.path());
    Build();
  }
  ~Aim() override { DataDir::Reset(); }

  // A fresh scene: controller, HUD with its buttons hidden, the player inside the store and the
  // standing cashier, off duty.
  void Build() {
    // Clears the scene first, which lets a test call Build many times. The gm, ui and player
    // pointers are set anew each time; references to objects taken before the call are no longer
    // valid.
    rt.DestroyAll();
    gm = &GameManager::Install(GameObject::Create("GameManager"));
    auto& hud = GameObject::Create("HUD");
    ui = &hud.AddComponent<UIManager>();
    auto button = [&](const char* name) {
      auto& b = GameObject::Create(name, &hud.transform());
      b.SetActive(false);
      return Ref<GameObject>(b);
    };
    ui->_interractButton = button("_interractButton");
    ui->_throwButton = button("_throwButton");
    ui->priceButton = button("priceButton");
    ui->_interactFurniture = button("_interactFurniture");
    player = &GameObject::Create("Player").AddComponent<PlayerInteract>();
    player->enter = true;
    auto& cashier = GameObject::Create("cashierStanding");
    cashier.SetActive(false);
    gm->cashier->cashierStanding = Ref<GameObject>(cashier);
  }

  // Runs the controller's start-up on a normal run, so that the settings in the store decide
  // whether a cashier is on duty.
  void StartUp() {
    SettingsStore::SetInt("tuts", 1);
    SettingsStore::SetInt("tutsDone", 1);
    // Start-up runs within this frame, so every setting it should see has to be in the store by
    // now.
    Frames(1);
  }

  // Makes an object of any kind with its highlight hidden. Products go to the box's list for a box
  // and to the shelf's list otherwise. Eight shelf slots are made for each kind, so a shelf with
  // fewer than eight products has room.
  InteractableObjects& Make(const std::string& name, Type type, int products = 0,
                            const char* product = "Hulk_Head") {
    auto& go = GameObject::Create(name);
    auto& item = go.AddComponent<InteractableObjects>();
    item.type = type;
    auto& hl = GameObject::Create("highLight", &go.transform());
    hl.SetActive(false);
    item.highLight = Ref<GameObject>(hl);
    for (int i = 0; i < products; ++i) {
      auto& p = GameObject::Create(product);
      (type == Type::box ? item.productPlacedBox : item.productPlacedShelf).emplace_back(p);
    }
    for (int i = 0; i < 8; ++i)
      item.productsPlaceHolderShelf.emplace_back(GameObject::Create("slot").transform());
    return item;
  }

  void Hold(Carry c) {
    if (c == Carry::Nothing) return;
    auto& box = Make("CarriedBox", Type::box, c == Carry::EmptyBox ? 0 : 4);
    box.open = c == Carry::OpenBox;
    // The player keeps its own copy of the box's open state, and the two have to agree for the
    // carried box to count as open.
    player->open = box.open;
    player->pickedObject = Ref<GameObject>(box.gameObject());
    ui->ShowButtonThrow();  // picking a box up shows the throw button
  }

  // Carries c, makes a fresh target of that kind and aims at it once.
  Offer AimAtNew(Type type, int products, bool adFurniture, Carry c) {
    // The box has to be in hand before the aim, since what is offered depends on what is carried.
    Hold(c);
    auto& target = Make("Target", type, products);
    target.isAdFurniture = adFurniture;
    player->Aim(&target.gameObject());
    return Seen(target);
  }

  Offer Seen(const InteractableObjects& target) const {
    return {ui->_interractButton->activeSelf(), ui->_throwButton->activeSelf(),
            ui->priceButton->activeSelf(), ui->_interactFurniture->activeSelf(),
            target.highLight->activeSelf()};
  }

  TempDir dataDir;
  // These three are null-free only after Build has run, which the constructor sees to.
  GameManager* gm;
  UIManager* ui;
  PlayerInteract* player;
};

struct Row {
  const char* what;
  Type type;
  int products;
  bool adFurniture;
  Offer free, emptyBox, closedBox, openBox;
};

//                      interact throw price furniture highlight
const Row kTable[] = {
    {"box",
     Type::box,
     4,
     false,
     {1, 0, 0, 0, 1},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0}},
    {"stocked shelf",
     Type::Shelf,
     3,
     false,
     {0, 0, 1, 1, 0},
     {0, 1, 1, 0, 0},
     {0, 1, 0, 0, 0},
     {1, 0, 1, 0, 1}},
    {"empty shelf",
     Type::Shelf,
     0,
     false,
     {0, 0, 0, 1, 0},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0},
     {1, 0, 0, 0, 1}},
    {"furniture",
     Type::Furniture,
     0,
     false,
     {0, 0, 0, 1, 0},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0}},
    {"ad furniture",
     Type::Furniture,
     0,
     true,
     {1, 0, 0, 0, 0},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0}},
    {"ad offer",
     Type::Ads,
     0,
     false,
     {1, 0, 0, 0, 0},
     {1, 1, 0, 0, 0},
     {1, 1, 0, 0, 0},
     {1, 1, 0, 0, 0}},
    {"desk",
     Type::desk,
     0,
     false,
     {1, 0, 0, 0, 1},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0}},
    {"computer",
     Type::PC,
     0,
     false,
     {1, 0, 0, 0, 1},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0},
     {0, 1, 0, 0, 0}},
    {"sign board",
     Type::board,
     0,
     false,
     {1, 0, 0, 0, 1},
     {1, 1, 0, 0, 1},
     {1, 1, 0, 0, 1},
     {1, 1, 0, 0, 1}},
};

const Carry kCarried[] = {Carry::Nothing, Carry::EmptyBox, Carry::ClosedBox, Carry::OpenBox};

// Picks the column of the row that belongs to what is carried; anything other than the first three
// values falls to openBox.
const Offer& Wanted(const Row& row, Carry c) {
  return c == Carry::Nothing     ? row.free
         : c == Carry::EmptyBox  ? row.emptyBox
         : c == Carry::ClosedBox ? row.closedBox
                                 : row.openBox;
}

TEST_F(Aim, EachKindOffersWhatTheTableSaysForEachThingCarried) {
  for (const Row& row : kTable) {
    for (Carry c : kCarried) {
      // A fresh scene for each cell. Each target is named Target, and the player treats objects of
      // one name as the same target, so an aim remembered from the previous cell would spoil the
      // next.
      Build();
      EXPECT_EQ(AimAtNew(row.type, row.products, row.adFurniture, c), Wanted(row, c))
          << row.what << ", carrying " << static_cast<int>(c);
    }
  }
}

// A hired cashier on duty has the desk: it offers nothing to free hands (and, carrying, only the
// throw it offers anyway); every other kind offers what the table says. Either way of hiring puts
// the cashier on duty at start-up from the settings.
TEST_F(Aim, WithACashierOnDutyTheDeskOffersNothingAndTheRestOfTheTableHolds) {
  struct Duty {
    const char* how;
    std::vector<std::pair<const char*, int>> flags;
  } duties[] = {{"hired for money", {{"_service1", 1}, {"cashierOn", 1}}},
                {"hired by an advertisement", {{"cashierOnAD", 1}}}};
  for (const Duty& duty : duties) {
    // The row is a copy, so changing the desk's answer for free hands leaves the table as it is
    // for the second way of hiring.
    for (Row row : kTable) {
      if (row.type == Type::desk) row.free = {0, 0, 0, 0, 0};
      for (Carry c : kCarried) {
        // The order matters: the store is emptied of the previous round's flags, the new ones are
        // written, and then start-up reads them. The two assertions below confirm that a cashier
        // really is on duty before the offer is judged.
        SettingsStore::ResetForTests();
        for (auto [key, value] : duty.flags) SettingsStore::SetInt(key, value);
        SettingsStore::SetFloat("totalTimeInMinutes", 840);
        Build();
        StartUp();
        ASSERT_TRUE(gm->cashier->isCashier) << duty.how;
        ASSERT_TRUE(gm->cashier->cashierStanding->activeSelf()) << duty.how;
        EXPECT_EQ(AimAtNew(row.type, row.products, row.adFurniture, c), Wanted(row, c))
            << duty.how << ": " << row.what << ", carrying " << static_cast<int>(c);
      }
    }
  }
}

TEST_F(Aim, TheDeskIsOfferedAgainOnceTheCashiersShiftIsOver) {
  SettingsStore::SetInt("cashierOnAD", 1);
  // The shift is still running after start-up with this value, and two more frames are enough to
  // end it.
  SettingsStore::SetFloat("adCashierTime", 179.99f);
  StartUp();
  auto& desk = Make("Desk", Type::desk);
  player->Aim(&desk.gameObject());
  EXPECT_EQ(Seen(desk), (Offer{0, 0, 0, 0, 0}));
  Frames(2);
  ASSERT_FALSE(gm->cashier->isCashier);
  // The same desk is aimed at a second time, so the offer has to be worked out again and not kept
  // from the first look.
  player->Aim(&desk.gameObject());
  EXPECT_EQ(Seen(desk), (Offer{1, 0, 0, 0, 1}));
}

TEST_F(Aim, ABoxShowsItsLabelWithTheCountAndLookingAwayHidesTheButtons) {
  auto& box = Make("Box", Type::box, 6);
  auto& label = GameObject::Create("label", &box.transform());
  GameObject::Create("c1", &box.transform());
  // The order of children counts here. The label ends up third in the box, behind highLight and
  // c1, and the count is the fourth child inside the label.
  label.transform().SetAsLastSibling();
  label.transform().SetSiblingIndex(2);
  for (const char* n : {"bg", "icon", "name"}) GameObject::Create(n, &label.transform());
  auto& count = GameObject::Create("count", &label.transform()).AddComponent<Text>();
  label.SetActive(false);
  player->Aim(&box.gameObject());
  EXPECT_TRUE(label.activeSelf());
  EXPECT_EQ(count.text, "6");
  // A box does not show the price button by itself, so it is switched on here to prove that
  // looking away hides it too.
  ui->ShowPetPriceButton();
  player->Aim(nullptr);
  EXPECT_FALSE(ui->_interractButton->activeSelf());
  EXPECT_FALSE(ui->priceButton->activeSelf());
  EXPECT_FALSE(box.highLight->activeSelf());
}

TEST_F(Aim, AShelfSeenFromOutsideTheStoreIsNotOffered) {
  Hold(Carry::OpenBox);
  auto& shelf = Make("Shelf", Type::Shelf, 2);
  player->enter = false;
  player->Aim(&shelf.gameObject());
  EXPECT_FALSE(shelf.highLight->activeSelf());
  EXPECT_FALSE(ui->_interractButton->activeSelf());
  player->enter = true;
  // Nothing but the enter flag has changed since the refused aim, so the refusal must not stick to
  // the shelf.
  player->Aim(&shelf.gameObject());
  EXPECT_TRUE(shelf.highLight->activeSelf());
  EXPECT_TRUE(ui->_interractButton->activeSelf());
}

// Targets are told apart by name. Moving from one Box to another goes unnoticed and leaves the
// first highlighted; moving to Crate counts as a change and switches that highlight off.
TEST_F(Aim, TwoObjectsOfOneNameCountAsTheSameTarget) {
  auto& a = Make("Box", Type::box, 1);
  auto& b = Make("Box", Type::box, 1);
  player->Aim(&a.gameObject());
  player->Aim(&b.gameObject());
  EXPECT_TRUE(a.highLight->activeSelf());
  auto& other = Make("Crate", Type::box, 1);
  player->Aim(&other.gameObject());
  EXPECT_FALSE(a.highLight->activeSelf());
}

TEST_F(Aim, WhileCarryingTheInteractButtonLeftOnFromAShelfThrowsTheBox) {
  Hold(Carry::OpenBox);
  auto& shelf = Make("Shelf", Type::Shelf, 1);
  auto& box = Make("Box", Type::box, 1);
  player->Aim(&shelf.gameObject());
  ASSERT_TRUE(ui->_interractButton->activeSelf());
  // A box aimed at from a fresh scene shows no interact button when one is carried. Here the
  // button stays on from the shelf, while the new box itself is not highlighted.
  player->Aim(&box.gameObject());
  EXPECT_TRUE(ui->_interractButton->activeSelf());
  EXPECT_FALSE(box.highLight->activeSelf());
  EXPECT_TRUE(ui->_throwButton->activeSelf());
}

TEST_F(Aim, TheTutorialShowsNoPriceButtonAndTracksNoTarget) {
  // With free hands a stocked shelf normally offers the price button. In the tutorial it stays
  // hidden, and the aimed object is kept in tutsTarget while oldtarget stays empty.
  gm->run->isTutorial = true;
  auto& shelf = Make("Shelf", Type::Shelf, 3);
  player->Aim(&shelf.gameObject());
  EXPECT_FALSE(ui->priceButton->activeSelf());
  EXPECT_FALSE(player->oldtarget);
  EXPECT_EQ(player->tutsTarget.get(), &shelf.gameObject());
  EXPECT_FALSE(ui->_throwButton->activeSelf());
}

// A level partly stocked from one box, that box thrown away (the aim last on it), then the next
// box picked up and opened: whatever the aim rests on before it turns to the level, the level is
// offered from its second frame under the aim, and placing takes only the level's own line.
TEST_F(Aim, AStockedLevelIsOfferedToTheNextBoxWhateverWasAimedAtBefore) {
  // The first entry has no branch of its own below: picking up the next box already aims at it, so
  // that case needs no further step.
  const std::string before[] = {"the box just picked up", "nothing", "another empty level",
                                "its rack", "another box of the same name"};
  for (const std::string& aimedBefore : before) {
    for (const std::string line : {"Oat_Flakes", "Hulk_Head"}) {
      Build();
      StartUp();
      player->SetEnabled(false);  // the test aims; no camera ray between its steps
      auto& level = Make("Shelf2", Type::Shelf);
      auto& rack = Make("Rack1", Type::Furniture);
      auto& otherLevel = Make("Shelf3", Type::Shelf);
      // Aims at the box before taking it, as a player would, so the box is the last thing aimed at
      // when it enters the hands.
      auto pickUpOpen = [&](InteractableObjects& box) {
        player->Aim(&box.gameObject());
        player->pickedObject = Ref<GameObject>(box.gameObject());
        player->open = box.open = true;
      };
      auto& first = Make("Box(Clone)", Type::box, 8, "Oat_Flakes");
      pickUpOpen(first);
      player->Aim(&level.gameObject());
      player->Aim(&level.gameObject());
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(player->PlaceProducts());
      ASSERT_EQ(level.productPlacedShelf.size(), 4u);
      // The aim rests on the first box as it is destroyed, and the next box has the same name. The
      // player is left remembering a target that no longer exists but whose name fits the new box.
      player->Aim(&first.gameObject());
      player->pickedObject = nullptr;
      Destroy(&first.gameObject());
      Frames(1);

      auto& next = Make("Box(Clone)", Type::box, 8, line.c_str());
      auto& lying = Make("Box(Clone)", Type::box, 8, "Oat_Flakes");
      pickUpOpen(next);
      if (aimedBefore == "nothing") player->Aim(nullptr);
      if (aimedBefore == "another empty level") player->Aim(&otherLevel.gameObject());
      if (aimedBefore == "its rack") player->Aim(&rack.gameObject());
      if (aimedBefore == "another box of the same name") player->Aim(&lying.gameObject());
      player->Aim(&level.gameObject());
      // The second aim stands for the second frame on the level, from which the offer must be
      // complete.
      player->Aim(&level.gameObject());
      EXPECT_EQ(Seen(level), (Offer{1, 0, 1, 0, 1})) << aimedBefore << ", " << line;
      // An empty reason means that the product was placed, taking the level from 4 to 5. A box
      // with another product gets the refusal text, and the level stays at 4.
      Outcome answer = player->IntercatWithObject();
      EXPECT_EQ(answer.reason(), line == "Oat_Flakes" ? "" : "the shelf holds another product")
          << aimedBefore << ", " << line;
      EXPECT_EQ(level.productPlacedShelf.size(), line == "Oat_Flakes" ? 5u : 4u)
          << aimedBefore << ", " << line;
    }
  }
}

TEST(ShelfState, FullAtCapacityAndEmptyOneShort) {
  // This test has no fixture, so it needs its own runtime before any object is created.
  Runtime rt;
  auto& shelf = GameObject::Create("Shelf").AddComponent<InteractableObjects>();
  shelf.type = Type::Shelf;
  for (int i = 0; i < 4; ++i)
    shelf.productsPlaceHolderShelf.emplace_back(GameObject::Create("slot").transform());
  for (int i = 0; i < 3; ++i) shelf.productPlacedShelf.emplace_back(GameObject::Create("p"));
  // Capacity is the number of slots, four here. State::empty means that there is still room, so
  // three products out of four count as empty.
  EXPECT_EQ(shelf.GetInteractableState(), State::empty);
  shelf.productPlacedShelf.emplace_back(GameObject::Create("p"));
  EXPECT_EQ(shelf.GetInteractableState(), State::full);
  // Asking for the state also stores it in the field, so both have to agree after the call.
  EXPECT_EQ(shelf.state, State::full);
}

}  // namespace
}  // namespace cs::test
