// The free box and furniture offers: placed with their marker and popup, gone after a minute
// unless claimed, renewed on their cycle; a claimed offer stays the player's.
#include <gmock/gmock.h>

#include "StoreFixture.h"

namespace cs::test {
namespace {

using ::testing::ElementsAreArray;

class Offers : public Store {
 protected:
  Offers() {
    AfterTheTutorial();
    for (const char* name : {"RackA", "RackB", "RackC", "RackD"})
      Templates::Register(name, [name]() -> GameObject& { return BuildRack(name); });
  }

  FreeOffers& OpenWithOffers() {
    Open();
    FreeOffers& f = *gm->offers;
    f.randomlyInstantiatedPosition = Place("randomlyInstantiatedPosition", {-3, 0, 2});
    f.deliveryPosOnAd = Place("deliveryPosOnAd", {-6, 0, 2});
    // Three products, so that the draw of a store without licences always finds one.
    f.randomlyInstantiatingProducts = {Templates::Find("Milk"), Templates::Find("Soap"),
                                       Templates::Find("Milk")};
    for (const char* name : {"RackA", "RackB", "RackC", "RackD"})
      f.randomFurniture.push_back(Templates::Find(name));
    // The first frame ran a turn before the list was given; the turns start over with it, as in
    // the store, whose list is there before its first frame.
    f.furValue = 0;
    f.notificationPopUp = Ref<GameObject>(GameObject::Create("notificationPopUp"));
    f.notificationPopUp->SetActive(false);
    return f;
  }
  static Ref<Transform> Place(const char* name, Vector3 at) {
    auto& place = GameObject::Create(name);
    place.transform().SetPosition(at);
    GameObject::Create("marker", &place.transform()).SetActive(false);
    return Ref<Transform>(place.transform());
  }
  static bool MarkerShown(const Ref<Transform>& place) {
    return place->GetChild(0).gameObject().activeSelf();
  }
};

TEST_F(Offers, AnUnclaimedFreeBoxGoesAfterAMinuteAndTheNextComesTwoMinutesAfterTheLast) {
  FreeOffers& f = OpenWithOffers();
  f.RandomBox();
  ASSERT_TRUE(f.delivered);
  Ref<GameObject> first = f.adsBoxInstantiated;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->GetComponent<InteractableObjects>()->isAdBox);
  EXPECT_TRUE(MarkerShown(f.randomlyInstantiatedPosition));
  EXPECT_TRUE(f.notificationPopUp->activeSelf());
  RunFor(59);
  EXPECT_TRUE(first);
  RunFor(2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(f.delivered);
  EXPECT_FALSE(MarkerShown(f.randomlyInstantiatedPosition));
  RunFor(58);
  EXPECT_FALSE(f.delivered);
  RunFor(1.5);
  EXPECT_TRUE(f.delivered);
  EXPECT_TRUE(f.adsBoxInstantiated);
}

TEST_F(Offers, AClaimedOfferIsThePlayersAndNoLaterOfferTakesItBack) {
  FreeOffers& f = OpenWithOffers();
  f.RandomBox();
  f.RandomFurniture();
  Ref<GameObject> box = f.adsBoxInstantiated;
  Ref<GameObject> piece = f.adsFurnitureInstantiated;
  ASSERT_TRUE(box && piece);
  f.BoxClaimed();
  f.FurnitureClaimed();
  EXPECT_FALSE(MarkerShown(f.deliveryPosOnAd));
  RunFor(61);
  f.RandomFurniture();
  EXPECT_TRUE(box);
  EXPECT_TRUE(piece);
  EXPECT_NE(f.adsFurnitureInstantiated.get(), piece.get());
}

TEST_F(Offers, TheFreeFurnitureTakesTurnsThroughMorePiecesAtHigherLevels) {
  // "-" is a turn that offers nothing: a list shorter than the level's turns passes the missing
  // turns and starts again, it never stops offering.
  const struct {
    int level;
    size_t pieces;
    std::vector<std::string> offered;
  } cases[] = {
      {1, 4, {"RackA", "RackB", "RackA", "RackB", "RackA"}},
      {8, 4, {"RackA", "RackB", "RackC", "RackA", "RackB"}},
      {11, 4, {"RackA", "RackB", "RackC", "RackD", "RackA"}},
      {8, 2, {"RackA", "RackB", "-", "RackA", "RackB", "-", "RackA"}},
      {11, 2, {"RackA", "RackB", "-", "-", "RackA", "RackB"}},
  };
  for (const auto& c : cases) {
    SettingsStore::SetInt("_level", c.level);
    FreeOffers& f = OpenWithOffers();
    f.randomFurniture.resize(c.pieces);
    std::vector<std::string> offered;
    for (size_t i = 0; i < c.offered.size(); ++i) {
      f.RandomFurniture();
      GameObject* now = f.adsFurnitureInstantiated.get();
      offered.push_back(now ? now->GetComponent<InteractableObjects>()->InstantiatingFurniture->name
                            : "-");
      // The offer goes away unclaimed, so that a turn that places nothing shows as such.
      if (now) {
        Destroy(now);
        f.adsFurnitureInstantiated = Ref<GameObject>();
        f.furDelivered = false;
      }
    }
    EXPECT_THAT(offered, ElementsAreArray(c.offered))
        << "level " << c.level << ", " << c.pieces << " pieces";
    rt.DestroyAll();
  }
}

}  // namespace
}  // namespace cs::test
