// What the HUD offers for the aimed object, for each kind and each thing the player can carry.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "game/GameManager.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "hud/UIManager.h"

namespace cs::test {
namespace {

enum class Carry { Nothing, EmptyBox, ClosedBox, OpenBox };

struct Offer {
  bool interact, thrown, price, furniture, highlight;
  bool operator==(const Offer&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Offer& o) {
  return os << "{interact " << o.interact << ", throw " << o.thrown << ", price " << o.price
            << ", furniture " << o.furniture << ", highlight " << o.highlight << "}";
}

class Aim : public RuntimeFixture {
 protected:
  Aim() { Build(); }

  // A fresh scene: controller, HUD with its buttons hidden, and the player inside the store.
  void Build() {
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
  }

  InteractableObjects& Make(const std::string& name, Type type, int products = 0) {
    auto& go = GameObject::Create(name);
    auto& item = go.AddComponent<InteractableObjects>();
    item.type = type;
    auto& hl = GameObject::Create("highLight", &go.transform());
    hl.SetActive(false);
    item.highLight = Ref<GameObject>(hl);
    for (int i = 0; i < products; ++i) {
      auto& p = GameObject::Create("Hulk_Head");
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
    player->open = box.open;
    player->pickedObject = Ref<GameObject>(box.gameObject());
    ui->ShowButtonThrow();  // picking a box up shows the throw button
  }

  Offer Seen(const InteractableObjects& target) const {
    return {ui->_interractButton->activeSelf(), ui->_throwButton->activeSelf(),
            ui->priceButton->activeSelf(), ui->_interactFurniture->activeSelf(),
            target.highLight->activeSelf()};
  }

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

TEST_F(Aim, EachKindOffersWhatTheTableSaysForEachThingCarried) {
  for (const Row& row : kTable) {
    for (Carry c : {Carry::Nothing, Carry::EmptyBox, Carry::ClosedBox, Carry::OpenBox}) {
      Build();
      Hold(c);
      auto& target = Make("Target", row.type, row.products);
      target.isAdFurniture = row.adFurniture;
      player->Aim(&target.gameObject());
      const Offer& want = c == Carry::Nothing     ? row.free
                          : c == Carry::EmptyBox  ? row.emptyBox
                          : c == Carry::ClosedBox ? row.closedBox
                                                  : row.openBox;
      EXPECT_EQ(Seen(target), want) << row.what << ", carrying " << static_cast<int>(c);
    }
  }
}

TEST_F(Aim, ABoxShowsItsLabelWithTheCountAndLookingAwayHidesTheButtons) {
  auto& box = Make("Box", Type::box, 6);
  auto& label = GameObject::Create("label", &box.transform());
  GameObject::Create("c1", &box.transform());
  label.transform().SetAsLastSibling();
  label.transform().SetSiblingIndex(2);
  for (const char* n : {"bg", "icon", "name"}) GameObject::Create(n, &label.transform());
  auto& count = GameObject::Create("count", &label.transform()).AddComponent<Text>();
  label.SetActive(false);
  player->Aim(&box.gameObject());
  EXPECT_TRUE(label.activeSelf());
  EXPECT_EQ(count.text, "6");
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
  player->Aim(&shelf.gameObject());
  EXPECT_TRUE(shelf.highLight->activeSelf());
  EXPECT_TRUE(ui->_interractButton->activeSelf());
}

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
  player->Aim(&box.gameObject());
  EXPECT_TRUE(ui->_interractButton->activeSelf());
  EXPECT_FALSE(box.highLight->activeSelf());
  EXPECT_TRUE(ui->_throwButton->activeSelf());
}

TEST_F(Aim, TheTutorialShowsNoPriceButtonAndTracksNoTarget) {
  gm->run->isTutorial = true;
  auto& shelf = Make("Shelf", Type::Shelf, 3);
  player->Aim(&shelf.gameObject());
  EXPECT_FALSE(ui->priceButton->activeSelf());
  EXPECT_FALSE(player->oldtarget);
  EXPECT_EQ(player->tutsTarget.get(), &shelf.gameObject());
  EXPECT_FALSE(ui->_throwButton->activeSelf());
}

TEST(ShelfState, FullAtCapacityAndEmptyOneShort) {
  Runtime rt;
  auto& shelf = GameObject::Create("Shelf").AddComponent<InteractableObjects>();
  shelf.type = Type::Shelf;
  for (int i = 0; i < 4; ++i)
    shelf.productsPlaceHolderShelf.emplace_back(GameObject::Create("slot").transform());
  for (int i = 0; i < 3; ++i) shelf.productPlacedShelf.emplace_back(GameObject::Create("p"));
  EXPECT_EQ(shelf.GetInteractableState(), State::empty);
  shelf.productPlacedShelf.emplace_back(GameObject::Create("p"));
  EXPECT_EQ(shelf.GetInteractableState(), State::full);
  EXPECT_EQ(shelf.state, State::full);
}

}  // namespace
}  // namespace cs::test
