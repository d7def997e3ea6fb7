// The outline highlight: set on an object or the first child that has one, and switched on for the
// interactable objects the player walks up to, unless a box is in the hands.
#include <gmock/gmock.h>

#include "FloorScene.h"
#include "floor/Outlines.h"
#include "platform/physics/Collider.h"
#include "platform/render/Outline.h"

namespace cs::test {
namespace {

class Outlines : public FloorScene {
 protected:
  // An interactable of the kind with its outline on `holder` (the object itself or a child).
  GameObject& Fitting(Type kind, bool outlineOnChild) {
    auto& go = GameObject::Create("Fitting");
    go.AddComponent<InteractableObjects>().type = kind;
    go.AddComponent<BoxCollider>();
    GameObject& holder = outlineOnChild ? GameObject::Create("model", &go.transform()) : go;
    holder.AddComponent<Outline>().SetEnabled(false);
    return go;
  }
  static bool Lit(const GameObject& go) {
    auto* own = go.GetComponent<Outline>();
    return (own ? own : go.GetComponentInChildren<Outline>(true))->highlighted();
  }
};

TEST_F(Outlines, TheOutlineIsFoundOnTheObjectOrItsChildAndAnObjectWithoutOneSaysSo) {
  for (bool onChild : {false, true}) {
    GameObject& go = Fitting(Type::desk, onChild);
    EXPECT_TRUE(HasOutline(go)) << onChild;
    EXPECT_TRUE(SetOutline(go, true));
    EXPECT_TRUE(Lit(go)) << onChild;
    EXPECT_TRUE(SetOutline(go, false));
    EXPECT_FALSE(Lit(go)) << onChild;
  }
  GameObject& bare = GameObject::Create("Bare");
  EXPECT_FALSE(HasOutline(bare));
  EXPECT_FALSE(SetOutline(bare, true));
}

TEST_F(Outlines, FittingsNearThePlayerLightUpUntilTheyAreLeftOrABoxIsCarried) {
  GameObject& desk = Fitting(Type::desk, true);
  GameObject& shelf = Fitting(Type::Shelf, false);
  player->OnTriggerEnter(*desk.GetComponent<Collider>());
  player->OnTriggerEnter(*shelf.GetComponent<Collider>());
  EXPECT_TRUE(Lit(desk));
  EXPECT_FALSE(Lit(shelf));  // shelf levels are not outlined, the rack they stand in is
  player->OnTriggerExit(*desk.GetComponent<Collider>());
  EXPECT_FALSE(Lit(desk));

  Carry(Box(milk, 2));
  player->OnTriggerEnter(*desk.GetComponent<Collider>());
  EXPECT_FALSE(Lit(desk));
}

}  // namespace
}  // namespace cs::test
