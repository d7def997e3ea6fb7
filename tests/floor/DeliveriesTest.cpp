// Paid orders: the queue and its countdown, instant deliveries for energy and for a video, the
// records of a payment and what a restart brings back from them.
#include <gmock/gmock.h>

#include <cmath>
#include "StoreFixture.h"

#include "core/DeliveryOrders.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Flag = RewardFlags::Flag;

// Point 0 for boxes and three furniture points, as the store has.
constexpr Vector3 kFurniturePoints[] = {{10, 0, 1}, {10, 0, 3}, {10, 0, 5}};

class Deliveries : public Store {
 protected:
  Deliveries() {
    AfterTheTutorial();
    // A box with a ninth slot: what a box holds must come from the delivery, not from its room.
    Templates::Register("Box", []() -> GameObject& {
      GameObject& box = BuildBox();
      auto& item = *box.GetComponent<InteractableObjects>();
      auto& slot = GameObject::Create("slot", &box.transform().GetChild(1));
      item.productsPlaceHolderBox.emplace_back(slot.transform());
      return box;
    });
  }

  GameManager& OpenWithPoints() {
    Open();
    for (Vector3 at : kFurniturePoints) {
      auto& point = GameObject::Create("deliveryPoint");
      point.transform().SetPosition(at);
      gm->deliveries->deliveryPoints.emplace_back(point.transform());
    }
    gm->energyMeter->lowEnergyPopUp = Ref<GameObject>(GameObject::Create("lowEnergyPopUp"));
    gm->energyMeter->lowEnergyPopUp->SetActive(false);
    return *gm;
  }

  static OrderLine BoxLine(const char* product, int n) {
    return {Templates::Find(product), false, n};
  }
  static OrderLine Racks(int n) { return {Templates::Find("Rack"), true, n}; }

  // The queue as "Milk", "Rack", ... in delivery order.
  std::vector<std::string> Queued() const {
    std::vector<std::string> out;
    for (const QueuedDelivery& d : gm->orders->queued()) out.push_back(d.item->name);
    return out;
  }
  // Bought racks over the point `at` (a new piece settles under physics for a moment, so only
  // where it stands on the floor counts).
  int RacksAt(Vector3 at) const {
    int n = 0;
    for (GameObject* go : rt.objects()) {
      Vector3 p = go->transform().position();
      if (go->GetComponent<ShelfManager>() && go->activeInHierarchy() &&
          std::abs(p.x - at.x) < 1e-3f && std::abs(p.z - at.z) < 1e-3f)
        ++n;
    }
    return n;
  }
  int BoxesAtDock() const {
    int n = 0;
    for (InteractableObjects* b : Boxes())
      if (Vector3::Distance(b->transform().position(), kDeliveryPoint) < 1e-3f) ++n;
    return n;
  }
  std::vector<InstantiatedObjectData> Saved() const {
    std::optional<GameData> world = SavedWorld();
    return world ? world->instantiatedObjects : std::vector<InstantiatedObjectData>{};
  }
};

TEST_F(Deliveries, BoxesArriveFirstOneEvery30SecondsThenThePieceAtPointOne) {
  OpenWithPoints();
  ASSERT_TRUE(DeliveryOrders::Place({Racks(1), BoxLine("Milk", 2)}));
  // A second payment's box goes ahead of the waiting rack.
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Soap", 1)}));
  EXPECT_THAT(Queued(), ElementsAre("Milk", "Milk", "Soap", "Rack"));

  RunFor(29.5);
  EXPECT_EQ(BoxesAtDock(), 0);
  RunFor(1);
  EXPECT_EQ(BoxesAtDock(), 1);
  RunFor(60);
  EXPECT_EQ(BoxesAtDock(), 3);
  EXPECT_EQ(RacksAt(kFurniturePoints[0]), 0);
  RunFor(30);
  EXPECT_EQ(RacksAt(kFurniturePoints[0]), 1);
  EXPECT_THAT(Queued(), IsEmpty());
  // Each box came with eight.
  for (InteractableObjects* b : Boxes()) EXPECT_EQ(b->productPlacedBox.size(), 8u);
}

// Paying box, piece, box shows the lines in the order the items arrive, so the line on show
// always counts down to the next arrival and asks its price.
TEST_F(Deliveries, WaitingLinesFollowTheDeliveryOrderAndOnlyTheFirstShows) {
  Templates::Register("Line", []() -> GameObject& {
    auto& line = GameObject::Create("Line");
    auto& slider = line.AddComponent<ProductWaitingSlider>();
    slider.timeText =
        Ref<Text>(GameObject::Create("timeText", &line.transform()).AddComponent<Text>());
    slider.energyText =
        Ref<Text>(GameObject::Create("energyText", &line.transform()).AddComponent<Text>());
    return line;
  });
  OpenWithPoints();
  auto& holder = GameObject::Create("rectWaitingProduct");
  gm->orders->rectWaitingProduct = Ref<Transform>(holder.transform());
  gm->orders->waitingProductForInstantiat = Templates::Find("Line");
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Milk", 1)}));
  ASSERT_TRUE(DeliveryOrders::Place({Racks(1)}));
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Soap", 1)}));
  auto lines = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < holder.transform().childCount(); ++i) {
      GameObject& line = holder.transform().GetChild(i).gameObject();
      auto* slider = line.GetComponent<ProductWaitingSlider>();
      out.push_back(slider->energyText->text +
                    (line.activeSelf() ? " " + slider->timeText->text : ""));
    }
    return out;
  };
  EXPECT_THAT(lines(), ElementsAre("2 00:30", "2", "4"));
  RunFor(10);
  EXPECT_THAT(lines(), ElementsAre("2 00:20", "2", "4"));
  RunFor(21);
  EXPECT_THAT(lines(), ElementsAre("2 00:29", "4"));
  RunFor(30);
  EXPECT_THAT(lines(), ElementsAre("4 00:29"));
  RunFor(30);
  EXPECT_THAT(lines(), ::testing::IsEmpty());
}

TEST_F(Deliveries, FurnitureTakesPointsOneToLastInTurnAcrossPayments) {
  OpenWithPoints();
  ASSERT_TRUE(DeliveryOrders::Place({Racks(2)}));
  ASSERT_TRUE(DeliveryOrders::Place({Racks(3)}));
  std::vector<Vector3> points;
  for (const InstantiatedObjectData& e : Saved()) points.push_back(e.position);
  EXPECT_THAT(points, ElementsAre(kFurniturePoints[0], kFurniturePoints[1], kFurniturePoints[2],
                                  kFurniturePoints[0], kFurniturePoints[1]));
}

TEST_F(Deliveries, OrdersThatCannotArriveWholeAreRefusedWithNothingQueuedOrWritten) {
  Open();  // point 0 only: no furniture point
  int writes = gm->world->fileWrites();
  struct Case {
    const char* what;
    std::vector<OrderLine> lines;
  };
  const Case cases[] = {
      {"a piece with no furniture point", {BoxLine("Milk", 1), Racks(1)}},
      {"a missing item", {BoxLine("Milk", 1), {nullptr, false, 1}}},
      {"nothing at all", {BoxLine("Milk", 0)}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DeliveryOrders::Place(c.lines)) << c.what;
    EXPECT_THAT(Queued(), IsEmpty()) << c.what;
  }
  EXPECT_EQ(gm->world->fileWrites(), writes);
  EXPECT_THAT(Saved(), IsEmpty());
}

TEST_F(Deliveries, OnePaymentIsOneWriteOfAllItsRecords) {
  OpenWithPoints();
  int writes = gm->world->fileWrites();
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Milk", 50), Racks(1)}));
  EXPECT_EQ(gm->world->fileWrites(), writes + 1);
  std::vector<InstantiatedObjectData> saved = Saved();
  ASSERT_EQ(saved.size(), 51u);
  EXPECT_EQ(saved.front(), Entry("Milk", kDeliveryPoint, DeliveryQueue::kPaidBoxRecord));
  EXPECT_EQ(saved.back(), Entry("Rack", kFurniturePoints[0], 0));
}

// The price is the next arrival's: a box costs 2, a piece 4.
TEST_F(Deliveries, InstantDeliveryForEnergyBringsTheNextArrivalForItsOwnPrice) {
  struct Case {
    std::vector<OrderLine> order;
    int energy;
    bool arrives;
    int energyLeft;
  };
  const Case cases[] = {
      {{BoxLine("Milk", 1)}, 10, true, 8},
      {{Racks(1)}, 10, true, 6},
      {{BoxLine("Milk", 1)}, 1, false, 1},
      {{Racks(1)}, 3, false, 3},
  };
  for (const Case& c : cases) {
    OpenWithPoints();
    ASSERT_TRUE(DeliveryOrders::Place(c.order));
    SettingsStore::SetInt("energy", c.energy);
    Outcome pressed = gm->orders->InstantCalling();
    EXPECT_EQ(static_cast<bool>(pressed), c.arrives) << "energy " << c.energy;
    EXPECT_EQ(gm->energyMeter->lowEnergyPopUp->activeSelf(), !c.arrives);
    EXPECT_EQ(SettingsStore::GetInt("energy"), c.energyLeft);
    RunFor(2);
    EXPECT_EQ(Queued().empty(), c.arrives) << "energy " << c.energy;
    gm->world->RemoveAllData();
    rt.DestroyAll();
  }
}

TEST_F(Deliveries, APaidInstantDeliveryIsNotPushedBackByALaterOrderNorPaidTwice) {
  OpenWithPoints();
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Milk", 1)}));
  SettingsStore::SetInt("energy", 10);
  ASSERT_TRUE(gm->orders->InstantCalling());
  Outcome again = gm->orders->InstantCalling();
  EXPECT_EQ(again.reason(), "an instant delivery is on its way");
  EXPECT_EQ(SettingsStore::GetInt("energy"), 8);
  Frames(30);
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Soap", 1)}));
  RunFor(1);
  EXPECT_EQ(BoxesAtDock(), 1);
  EXPECT_THAT(Queued(), ElementsAre("Soap"));
}

TEST_F(Deliveries, AWatchedVideoTakesTheWholeQueueAndBringsItOneASecondBoxesFirst) {
  OpenWithPoints();
  ASSERT_TRUE(DeliveryOrders::Place({Racks(2), BoxLine("Milk", 5)}));
  gm->rewards->Raised(Flag::instantCallingReward) = true;
  gm->rewards->GiveRewardAfterAd(true);
  // The countdown has nothing left to hand out twice.
  EXPECT_THAT(Queued(), IsEmpty());
  // Paid during the walk: queued on its own countdown, not lost.
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Soap", 1)}));
  RunFor(4.5);
  EXPECT_EQ(BoxesAtDock(), 5);
  EXPECT_EQ(RacksAt(kFurniturePoints[0]), 0);
  RunFor(2);
  EXPECT_EQ(RacksAt(kFurniturePoints[0]), 1);
  EXPECT_EQ(RacksAt(kFurniturePoints[1]), 1);
  EXPECT_THAT(Queued(), ElementsAre("Soap"));
  EXPECT_THAT(gm->orders->rewarded(), IsEmpty());
}

TEST_F(Deliveries, ARestartBringsEveryPaidItemBackOnceArrivedOrNot) {
  OpenWithPoints();
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Milk", 2), Racks(1)}));
  RunFor(30.5);
  ASSERT_EQ(BoxesAtDock(), 1);
  Restart();
  RunFor(5);
  EXPECT_EQ(BoxesAtDock(), 2);
  EXPECT_EQ(RacksAt(kFurniturePoints[0]), 1);
  // A paid box's record says 9; the box comes back as it is delivered.
  for (InteractableObjects* b : Boxes()) EXPECT_EQ(b->productPlacedBox.size(), 8u);
  EXPECT_THAT(gm->orders->queued(), IsEmpty());
}

TEST_F(Deliveries, TheFirstDeliveryEndsTheGuidedRun) {
  SettingsStore::SetInt("tuts", 0);
  SettingsStore::SetInt("tutsDone", 0);
  OpenWithPoints();
  ASSERT_TRUE(gm->run->isTutorial);
  ASSERT_TRUE(DeliveryOrders::Place({BoxLine("Milk", 1)}));
  RunFor(29);
  EXPECT_TRUE(gm->run->isTutorial);
  RunFor(2);
  EXPECT_FALSE(gm->run->isTutorial);
  EXPECT_EQ(SettingsStore::GetInt("tuts"), 1);
}

}  // namespace
}  // namespace cs::test
