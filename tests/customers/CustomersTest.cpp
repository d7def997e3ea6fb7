// The shoppers' rules on small stores built in the test: the price judgement, the pool's draw,
// the desk's queue places, and every way of leaving (stay limit, the store closing, the pool).
#include <gmock/gmock.h>

#include <set>

#include "RuntimeFixture.h"
#include "Speaker.h"
#include "catalog/ItemList.h"
#include "catalog/PriceBook.h"
#include "catalog/ProductLIst.h"
#include "core/RunState.h"
#include "core/SoundManager.h"
#include "customers/CheckoutLine.h"
#include "customers/CustomerPool.h"
#include "customers/CustomerVolumes.h"
#include "customers/NpcCustomer.h"
#include "floor/FurniturePlacement.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Random.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

TEST(PriceJudgement, FairWithinACentOfMarketInWholeCentsAndAnyPriceFromTheSixthArrival) {
  struct Case {
    float market, marked;
    int arrival;
    bool takes;
  };
  const Case cases[] = {
      {2.00f, 2.00f, 0, true},
      {2.00f, 2.005f, 0, true},
      {2.00f, 2.005f, 5, true},
      {2.00f, 1.50f, 3, true},
      {2.00f, 2.02f, 0, false},
      {2.00f, 2.02f, 5, false},
      {2.00f, 2.02f, 6, true},
      {2.00f, 9.00f, 7, true},
      {2.00f, 2.50f, 1, false},
      {2.00f, 2.50f, 12, true},
      // One cent above the market is judged in whole cents, whatever the floats make of it.
      {2.10f, 2.11f, 0, true},
      {1.68f, 1.69f, 0, true},
      {1.68f, 1.69f, 5, true},
      {1.68f, 1.70f, 0, false},
      {0.99f, 1.00f, 2, true},
      {0.29f, 0.31f, 4, false},
      // A half cent goes to the even cent: 0.125 is 12 cents, 0.625 is 62, 0.375 is 38.
      {0.11f, 0.125f, 0, true},
      {0.61f, 0.625f, 0, true},
      {0.36f, 0.375f, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NpcCustomer::AcceptsPrice(c.market, c.marked, c.arrival), c.takes)
        << c.marked << " against " << c.market << " for arrival " << c.arrival;
}

// The argument is the number of idle customers and the answer is an index into them. With two or
// more, the last index is left out: 5 idle gives 0 to 3, and 2 idle leaves just 0. With one idle
// customer that one is still drawn.
TEST(PoolDraw, NeverTakesTheLastIdleCustomerWhileAnotherWaits) {
  // A fixed seed repeats the same draws on every run, so a failure here can be reproduced.
  Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(CustomerPool::DrawIndex(0), 0);  // an empty range answers its start
    EXPECT_EQ(CustomerPool::DrawIndex(1), 0);
    EXPECT_EQ(CustomerPool::DrawIndex(2), 0);
  }
  std::set<int> seen;
  // With four possible answers, 500 draws are plenty to meet each of them. Comparing the whole set
  // then checks two things at once: 0 to 3 all occur, and 4, the last idle customer, does not.
  for (int i = 0; i < 500; ++i) seen.insert(CustomerPool::DrawIndex(5));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

// A store of hand-built pieces: a controller object with the pool, the queue and the shelf
// registry; units with one level and standing points; customers without legs (no agent: they
// stand where they are put).
class SmallStore : public RuntimeFixture {
 protected:
  // Puts the pool, the queue and the shelf registry on one object and links them by hand. The pool
  // needs both links: pooling a customer must reach the queue, and sending one in must find the
  // stocked units.
  SmallStore() {
    auto& host = GameObject::Create("controller");
    pool = &host.AddComponent<CustomerPool>();
    line = &host.AddComponent<CheckoutLine>();
    shelves = &host.AddComponent<StoreShelves>();
    pool->checkout = Ref<CheckoutLine>(*line);
    pool->shelves = Ref<StoreShelves>(*shelves);
    pool->killNPC.emplace_back(GameObject::Create("exit").transform());
    // The single exit lies far from the units and the queue places, so a target equal to it can
    // only mean that the customer was sent away.
    pool->killNPC.back()->SetPosition({30, 0, -3});
    pool->customerSpawnPose.emplace_back(GameObject::Create("spawn").transform());
    // Eight desk places run along z from 3.0 down to -3.3, 0.9 apart. The queue tests rely on both
    // the count and this even step, because places past the eighth are worked out from it.
    for (int i = 0; i < 8; ++i) {
      auto& p = GameObject::Create("queue" + std::to_string(i));
      p.transform().SetPosition({4, 0, 3.0f - 0.9f * static_cast<float>(i)});
      line->customerPlaceHolderDesk.emplace_back(p.transform());
    }
  }

  // Builds a unit at (x, 0, 5) with one level below it and returns the level, not the unit.
  // Callers that need the unit go through furnitureShelf. The level has eight slots, so products
  // should stay at eight or below to describe a real shelf.
  InteractableObjects& AddUnit(const std::string& name, float x, int products) {
    auto& unit = GameObject::Create(name);
    unit.transform().SetPosition({x, 0, 5});
    auto& manager = unit.AddComponent<ShelfManager>();
    auto& level = GameObject::Create(name + "Level", &unit.transform());
    auto& shelf = level.AddComponent<InteractableObjects>();
    shelf.type = Type::Shelf;
    shelf.furnitureShelf = Ref<GameObject>(unit);
    for (int i = 0; i < 8; ++i)
      shelf.productsPlaceHolderShelf.emplace_back(
          GameObject::Create("slot", &level.transform()).transform());
    for (int i = 0; i < products; ++i)
      shelf.productPlacedShelf.emplace_back(GameObject::Create("Hulk_Head", &level.transform()));
    manager.shelfList.emplace_back(shelf);
    // Three standing points, 0.6 apart and one unit in front. For a unit at x = 0 they are (0, 0,
    // 6), (0.6, 0, 6) and (1.2, 0, 6) in the world.
    for (int i = 0; i < 3; ++i) {
      auto& stand = GameObject::Create("stand", &unit.transform());
      stand.transform().SetLocalPosition({0.6f * static_cast<float>(i), 0, 1});
      manager.shelfPositions.emplace_back(stand.transform());
    }
    // The unit goes straight into the registry's list here, without AddtoShelves. A test about
    // registration has to clear the list and call that method itself.
    shelves->shelfes.emplace_back(unit);
    return shelf;
  }

  // An idle customer is an inactive object listed in customersObjectPooling. It knows its pool but
  // is not in the pool's customers list.
  NpcCustomer& AddIdle(const std::string& name) {
    auto& obj = GameObject::Create(name);
    auto& c = obj.AddComponent<NpcCustomer>();
    c.pool = Ref<CustomerPool>(*pool);
    obj.SetActive(false);
    pool->customersObjectPooling.emplace_back(obj);
    return c;
  }

  // An active customer standing on its own target.
  NpcCustomer& AddShopper(const std::string& name) {
    NpcCustomer& c = AddIdle(name);
    // AddIdle has just listed the customer as idle. It has to leave that list before it joins the
    // active one, or the pool would hold it in both and could draw a customer who is already in
    // the store.
    std::erase_if(pool->customersObjectPooling,
                  [&](const Ref<GameObject>& o) { return o.get() == &c.gameObject(); });
    c.gameObject().SetActive(true);
    pool->customers.emplace_back(c.gameObject());
    // Starting from its own position gives a known target, so any later change of target comes
    // from the behaviour being tested.
    c.target = c.transform().position();
    return c;
  }

  // Queued in order, each already checking out.
  std::vector<NpcCustomer*> Queue(int n) {
    // The customers join one after another, so out[i] is the customer at queue place i. The tests
    // index placeholders and customers alike on that basis.
    std::vector<NpcCustomer*> out;
    for (int i = 0; i < n; ++i) {
      NpcCustomer& c = AddShopper("q" + std::to_string(i));
      c.GotoCashier();
      out.push_back(&c);
    }
    return out;
  }

  // The constructor sets these three pointers. The components belong to the controller object, so
  // the fixture does not delete them.
  CustomerPool* pool = nullptr;
  CheckoutLine* line = nullptr;
  StoreShelves* shelves = nullptr;
};

TEST_F(SmallStore, TwelveQueuedCustomersEachGetAPlaceOfTheirOwnAndTheQueueGoesOnBehindTheLast) {
  auto queued = Queue(12);
  std::set<std::pair<float, float>> places;
  for (size_t i = 0; i < queued.size(); ++i) {
    EXPECT_EQ(queued[i]->customerState, CustomerState::CheckOut);
    places.insert({queued[i]->target.x, queued[i]->target.z});
    // Just the first eight have a placeholder to be compared with. The other four stand at
    // computed places: the twelfth is eleven steps from the first, at z = 3.0 - 9.9 = -6.9.
    if (i < 8) {
      EXPECT_EQ(queued[i]->target, line->customerPlaceHolderDesk[i]->position());
    }
  }
  // Places are compared by x and z, and a set drops duplicates, so twelve entries mean that no two
  // customers share a spot.
  EXPECT_EQ(places.size(), 12u);
  // Behind the eighth place, one place's step further each.
  EXPECT_NEAR(queued[11]->target.z, 3.0f - 0.9f * 11, 1e-4f);
  EXPECT_EQ(line->queueLength(), 12);
}

// Places follow the order in the queue and are handed out again when someone leaves. With four
// queued and the second gone, the first keeps place 0 while the third and fourth move to places 1
// and 2.
TEST_F(SmallStore, OneLeavingTheQueueMovesEveryoneBehindItUpAndJoiningTwiceQueuesOnce) {
  auto queued = Queue(4);
  // The customer is already queued, so this second call must not add another entry; a duplicate
  // would hold a place that nobody stands on.
  queued[0]->GotoCashier();
  EXPECT_EQ(line->queueLength(), 4);
  queued[1]->Leave();
  EXPECT_EQ(queued[1]->customerState, CustomerState::Leave);
  EXPECT_EQ(queued[1]->target, pool->killNPC[0]->position());
  EXPECT_EQ(queued[0]->target, line->customerPlaceHolderDesk[0]->position());
  EXPECT_EQ(queued[2]->target, line->customerPlaceHolderDesk[1]->position());
  EXPECT_EQ(queued[3]->target, line->customerPlaceHolderDesk[2]->position());
}

// With a single placeholder there is no second one to measure a step from, so the places behind it
// need a spacing that does not depend on the distance between two placeholders.
TEST_F(SmallStore, OneQueuePlaceStillGivesEveryQueuedCustomerItsOwnPlace) {
  line->customerPlaceHolderDesk.resize(1);
  auto queued = Queue(3);
  EXPECT_NE(queued[0]->target, queued[1]->target);
  EXPECT_NE(queued[1]->target, queued[2]->target);
}

TEST_F(SmallStore, PoolingTakesTheCustomerOutOfTheQueueAndListsItOnce) {
  auto queued = Queue(3);
  // Pooling the same customer twice has to give the same result as once. A second idle entry would
  // let the pool hand out one customer as two, and a second removal must not cost another customer
  // a place.
  pool->CustomersPush(queued[0]->gameObject());
  pool->CustomersPush(queued[0]->gameObject());
  EXPECT_EQ(line->queueLength(), 2);
  EXPECT_EQ(queued[1]->target, line->customerPlaceHolderDesk[0]->position());
  EXPECT_FALSE(queued[0]->gameObject().activeSelf());
  EXPECT_EQ(
      std::count_if(pool->customersObjectPooling.begin(), pool->customersObjectPooling.end(),
                    [&](const Ref<GameObject>& o) { return o.get() == &queued[0]->gameObject(); }),
      1);
  // The pooled customer also leaves the active count: three were queued and two remain.
  EXPECT_EQ(pool->activeCustomerCount(), 2);
}

TEST_F(SmallStore, TheStayLimitSendsAShopperAwayAtTheLimitButNeverAQueuedOne) {
  AddUnit("Rack", 0, 0);
  NpcCustomer& shopper = AddShopper("shopper");
  NpcCustomer& queued = *Queue(1)[0];
  shopper.timeEnable = pool->customerEnableTime;  // exactly at the limit
  // Well past the limit, so what keeps this customer in the store is its place in the queue and
  // not its time.
  queued.timeEnable = pool->customerEnableTime + 100;
  Frames(1);
  EXPECT_EQ(shopper.customerState, CustomerState::Leave);
  EXPECT_EQ(queued.customerState, CustomerState::CheckOut);
  EXPECT_EQ(line->queueLength(), 1);
}

// Shoppers sent to one standing point push one another off it. One held off by the crowd, as near
// as it gets and no longer coming nearer, has arrived and shops; one still coming nearer, or too
// far off, has not. The desk's queue place and the exit are reached only on the spot.
TEST_F(SmallStore, AShopperAsNearAsTheCrowdLetsItGetHasArrivedAtItsStandingPoint) {
  const struct {
    const char* what;
    float off;    // how far from its target it stands
    float creep;  // how far nearer it comes each frame
    CustomerState state;
    bool arrived;
  } cases[] = {
      {"a body's width off a standing point", 0.31f, 0, CustomerState::Shoping, true},
      {"pressed a metre off by two others", 0.95f, 0, CustomerState::Shoping, true},
      {"too far off to reach the shelf", 1.5f, 0, CustomerState::Shoping, false},
      {"still coming nearer", 0.9f, 0.004f, CustomerState::Shoping, false},
      {"off the desk's front place", 0.31f, 0, CustomerState::CheckOut, false},
      {"off its exit", 0.31f, 0, CustomerState::Leave, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InteractableObjects& shelf = AddUnit(std::string("Rack") + c.what, 0, 4);
    NpcCustomer& shopper = AddShopper(c.what);
    shopper.targetShelf = Ref<InteractableObjects>(shelf);
    shopper.numberProductToBuy = 3;
    shopper.customerState = c.state;
    Vector3 target{2, 0, 6};
    shopper.target = target;
    if (c.state == CustomerState::Leave) pool->killNPC[0]->SetPosition(target);
    shopper.transform().SetPosition(target + Vector3{c.off, 0, 0});
    Frames(1);
    EXPECT_FALSE(shopper.IsArrived()) << "at once";
    for (int i = 0; i < 60; ++i) {
      shopper.transform().SetPosition(shopper.transform().position() - Vector3{c.creep, 0, 0});
      Frames(1);
    }
    EXPECT_EQ(shopper.IsArrived(), c.arrived);
    if (c.state == CustomerState::Shoping) {
      RunFor(2.5);
      EXPECT_EQ(shopper.held(), c.arrived ? 1 : 0) << "what it took from the shelf";
    }
    if (c.state == CustomerState::Leave) {
      EXPECT_TRUE(shopper.gameObject().activeSelf()) << "pooled off its exit";
      pool->killNPC[0]->SetPosition({30, 0, -3});
    }
    shopper.gameObject().SetActive(false);
  }
}

TEST_F(SmallStore, ALeavingCustomerIsNotSentIntoTheQueueByAStepItHadPending) {
  InteractableObjects& shelf = AddUnit("Rack", 0, 4);
  NpcCustomer& c = AddShopper("shopper");
  c.targetShelf = Ref<InteractableObjects>(shelf);
  // With a product in its hands the customer would have a reason to queue, so empty hands cannot
  // explain why it stays out.
  c.boughtProducts.push_back({shelf.productPlacedShelf.back(), Ref<InteractableObjects>(shelf)});
  // This is the kind of delayed step a shopper may still have waiting when it is told to leave. It
  // falls due after 2 seconds and the run below lasts 3, so it would fire in time if leaving did
  // not stop it or make it harmless.
  c.Invoke("GotoCashier", 2, [&c] { c.GotoCashier(); });
  c.Leave();
  RunFor(3);
  EXPECT_EQ(c.customerState, CustomerState::Leave);
  EXPECT_EQ(line->queueLength(), 0);
}

TEST_F(SmallStore, ClosingTheStoreSendsAwayWhoeverHoldsNothingAndKeepsTheQueue) {
  InteractableObjects& shelf = AddUnit("Rack", 0, 4);
  NpcCustomer& empty = AddShopper("empty");
  NpcCustomer& holding = AddShopper("holding");
  holding.boughtProducts.push_back(
      {shelf.productPlacedShelf.back(), Ref<InteractableObjects>(shelf)});
  holding.GotoCashier();
  // The first step tells the pool that the store is open and the second that it is not. The pair
  // gives the pool a change from open to closed to react to.
  pool->Step(true);
  pool->Step(false);
  EXPECT_EQ(empty.customerState, CustomerState::Leave);
  EXPECT_EQ(holding.customerState, CustomerState::CheckOut);
  EXPECT_EQ(line->queueLength(), 1);
}

TEST_F(SmallStore, APooledCustomerComesBackEmptyHandedItsProductOnTheShelfWhenThereIsRoom) {
  InteractableObjects& roomy = AddUnit("Rack", 0, 3);
  InteractableObjects& emptied = AddUnit("Fridge", 3, 1);
  NpcCustomer& c = AddShopper("shopper");
  Ref<GameObject> back = roomy.productPlacedShelf.back();
  roomy.Lend(back);
  Ref<GameObject> again = emptied.productPlacedShelf.back();
  emptied.Lend(again);  // its level holds no line any more, and takes any back
  c.boughtProducts = {{back, Ref<InteractableObjects>(roomy)},
                      {again, Ref<InteractableObjects>(emptied)}};
  pool->CustomersPush(c.gameObject());
  Frames(1);
  EXPECT_TRUE(c.boughtProducts.empty());
  ASSERT_EQ(roomy.productPlacedShelf.size(), 3u);
  EXPECT_EQ(roomy.productPlacedShelf.back(), back);
  ASSERT_EQ(emptied.productPlacedShelf.size(), 1u);
  EXPECT_EQ(emptied.productPlacedShelf.back(), again);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_TRUE(roomy.lentProducts.empty());
  EXPECT_TRUE(emptied.lentProducts.empty());
}

TEST_F(SmallStore, ASpawnStepSendsOneIdleCustomerToEachStockedUnitOnlyWhileOpenByDay) {
  InteractableObjects& first = AddUnit("Rack", 0, 2);
  AddUnit("Empty", 2, 0);
  InteractableObjects& second = AddUnit("Fridge", 4, 1);
  NpcCustomer& a = AddIdle("A");
  NpcCustomer& b = AddIdle("B");
  // Each of these calls has one of the two conditions false, and either alone is enough to send
  // nobody.
  pool->CustomersPull(false, true);
  pool->CustomersPull(true, false);
  EXPECT_EQ(pool->activeCustomerCount(), 0);
  // One call serves the units in the order they were registered and skips the one without
  // products, so two idle customers go to Rack and Fridge. The next check must stop the test on
  // failure, as the lines after it index both entries.
  pool->CustomersPull(true, true);
  // Of two idle customers the draw takes the first; the second once it is alone.
  ASSERT_EQ(pool->customers.size(), 2u);
  EXPECT_EQ(pool->customers[0].get(), &a.gameObject());
  EXPECT_EQ(pool->customers[1].get(), &b.gameObject());
  EXPECT_EQ(a.targetShelf.get(), &first);
  EXPECT_EQ(b.targetShelf.get(), &second);
  EXPECT_EQ(a._money, 10);
  EXPECT_TRUE(pool->customersObjectPooling.empty());
  // productValue goes up by one from each customer sent to the next, so it tells their order of
  // arrival.
  EXPECT_EQ(a.productValue + 1, b.productValue);
}

TEST_F(SmallStore, AUnitRegisteredAgainSubscribesEachLevelToPriceNoticesOnce) {
  auto& book = GameObject::Create("book").AddComponent<PriceBook>();
  AddUnit("Rack", 0, 1);
  // The raw pointer is taken before the list is cleared, since the list is where the test finds
  // the unit.
  GameObject* rack = shelves->shelfes.back().get();
  shelves->shelfes.clear();
  const size_t before = book.UpdatePrice.size();
  for (int i = 0; i < 3; ++i) shelves->AddtoShelves(rack);
  EXPECT_EQ(shelves->shelfes.size(), 1u);
  // The unit has one level, so three registrations may add one subscriber at most. More would mean
  // that a single price change is handled several times by the same level.
  EXPECT_LE(book.UpdatePrice.size(), before + 1);
}

TEST_F(SmallStore, AShopperBoundForAMovedUnitWalksToWhereItNowStandsAndNoOneElseTurns) {
  InteractableObjects& moved = AddUnit("Rack", 0, 2);
  InteractableObjects& stays = AddUnit("Fridge", 4, 2);
  GameObject& unit = *moved.furnitureShelf;
  // Reads the standing points afresh at each call, so the same helper gives the old places before
  // the move and the new ones after it.
  auto stands = [&] {
    std::vector<Vector3> at;
    for (auto& t : unit.GetComponent<ShelfManager>()->shelfPositions) at.push_back(t->position());
    return at;
  };
  NpcCustomer& bound = AddShopper("bound");
  bound.targetShelf = Ref<InteractableObjects>(moved);
  bound.target = stands()[1];
  NpcCustomer& elsewhere = AddShopper("elsewhere");
  elsewhere.targetShelf = Ref<InteractableObjects>(stays);
  // This is none of the Fridge's own standing points, which lie at x = 4, 4.6 and 5.2. If the
  // customer were wrongly given a new place, the target would change visibly.
  elsewhere.target = {5, 0, 6};
  NpcCustomer& queued = AddShopper("queued");
  queued.targetShelf = Ref<InteractableObjects>(moved);
  // This customer still names the moved rack as its targetShelf, but it is already checking out.
  // Being queued must outweigh that link, or moving the rack would pull it out of the line.
  queued.GotoCashier();
  const Vector3 inQueue = queued.target;

  unit.transform().SetPositionAndRotation({-6, 0, 9}, Quaternion::Euler(0, 90, 0));
  // The unit has to stand at its new spot before this call, since the new target is taken from
  // where the standing points are now.
  pool->ShelfMoved(unit);
  // Any of the three points will do. The distance check that follows rules out the old place: the
  // new points all lie more than 5 units from (0, 0, 6).
  EXPECT_THAT(stands(), ::testing::Contains(bound.target));
  EXPECT_GT(Vector3::Distance(bound.target, {0, 0, 6}), 3);
  EXPECT_EQ(elsewhere.target, (Vector3{5, 0, 6}));
  EXPECT_EQ(queued.target, inQueue);
}

// A rack the player is carrying keeps its products out of reach: a shopper standing where it stood
// takes nothing and counts no empty shelf, and goes on when the rack is put back, or follows it
// to where it is put down.
TEST_F(SmallStore, AShopperAtACarriedRackTakesNothingUntilItStandsAgain) {
  auto& mover = GameObject::Create("placement").AddComponent<FurniturePlacement>();
  // The mover does not know the pool; this handler is what tells the pool that a unit has been set
  // down. Without it the shopper would keep waiting at the old spot.
  mover.Placed += [this](GameObject& unit) { pool->ShelfMoved(unit); };
  struct Case {
    const char* end;
    bool putDown;  // released at a new spot, else put back where it stood
  } cases[] = {{"put back", false}, {"put down elsewhere", true}};
  float x = 0;
  for (const Case& c : cases) {
    InteractableObjects& level = AddUnit(std::string("Rack") + c.end, x += 10, 3);
    GameObject& unit = *level.furnitureShelf;
    // The unit gets a component of its own marked Furniture, beside the Shelf component on its
    // level. Carrying is started from the level below, yet it is the whole unit that moves.
    unit.AddComponent<InteractableObjects>().type = Type::Furniture;
    NpcCustomer& shopper = AddShopper(std::string("shopper ") + c.end);
    // Two are wanted so that the single product taken at the end does not complete the visit.
    shopper.numberProductToBuy = 2;
    shopper.targetShelf = Ref<InteractableObjects>(level);
    const Vector3 waitsAt = shopper.target;

    ASSERT_TRUE(mover.Begin(level.gameObject())) << c.end;
    for (int i = 0; i < 3; ++i) shopper.GetProduct();
    EXPECT_EQ(shopper.held(), 0) << c.end << ": the carried rack's products are out of reach";
    EXPECT_EQ(level.productPlacedShelf.size(), 3u) << c.end;
    EXPECT_TRUE(pool->refusals().empty()) << c.end << ": a carried level is not an empty one";
    EXPECT_EQ(shopper.customerState, CustomerState::Shoping) << c.end;
    EXPECT_EQ(shopper.target, waitsAt) << c.end << ": it waits where the rack stood";

    if (c.putDown) {
      mover.marker()->transform().SetPosition({x, 0, -8});
      ASSERT_TRUE(mover.Release()) << mover.refusal();
      // Setting down takes a moment, so time has to pass before the rack counts as released and
      // its new place can be compared.
      RunFor(0.3);
      ASSERT_FALSE(mover.carrying());
      // Put down at marker height, the rack drops onto the floor: its stand points on the floor
      // plan are what counts.
      bool follows = false;
      for (auto& t : unit.GetComponent<ShelfManager>()->shelfPositions)
        follows |= std::abs(t->position().x - shopper.target.x) < 1e-3f &&
                   std::abs(t->position().z - shopper.target.z) < 1e-3f;
      EXPECT_TRUE(follows) << "it follows the rack";
    } else {
      ASSERT_TRUE(mover.Cancel());
    }
    shopper.GetProduct();
    EXPECT_EQ(shopper.held(), 1) << c.end << ": the rack stands again, in reach";
  }
}

// A sale settled at the desk saves the levels the visit took from as they stand, so a restart
// after it does not bring the paid products back; a level it did not take from is not touched.
TEST_F(SmallStore, ASettledSaleSavesTheLevelsItTookFromAsTheyStandNow) {
  InteractableObjects& rack = AddUnit("Rack", 0, 4);
  InteractableObjects& fridge = AddUnit("Fridge", 3, 2);
  NpcCustomer& c = AddShopper("shopper");
  c.numberProductToBuy = 3;
  c.targetShelf = Ref<InteractableObjects>(rack);
  c.GetProduct();
  c.GetProduct();
  ASSERT_EQ(c.held(), 2);
  const std::string rackKey = ShelfKeyBase(rack.gameObject().name(), rack.transform().position());
  const std::string fridgeKey =
      ShelfKeyBase(fridge.gameObject().name(), fridge.transform().position());
  // Held, not paid for: the rack still counts them, so a kill now brings them back.
  rack.SaveProducts();
  EXPECT_EQ(SettingsStore::GetInt(rackKey + "Count", -1), 4);
  // The desk scans the products out of the hands, and the payment takes them off the rack's
  // count, before the sale is settled.
  for (const NpcCustomer::Taken& t : c.boughtProducts) rack.Sold(t.product.get());
  c.boughtProducts.clear();
  c.ProductsRemoval();
  EXPECT_EQ(SettingsStore::GetInt(rackKey + "Count", -1), 2);
  EXPECT_FALSE(SettingsStore::HasKey(fridgeKey + "Count"));
  EXPECT_TRUE(c.visitLevels().empty()) << "a second settlement saves nothing again";
}

// Clothes a customer takes are folded into the basket; other products are taken as they are.
TEST_F(SmallStore, ATakenShirtIsFoldedAndMilkIsNot) {
  // The animator sits on a child of the product, and shirt_Open is added first, which makes it the
  // state a product starts in. Milk that is left alone therefore still reads shirt_Open.
  auto make = [](const char* name) -> GameObject& {
    auto& product = GameObject::Create(name);
    auto& folds = GameObject::Create("model", &product.transform()).AddComponent<Animator>();
    for (const char* state : {"shirt_Open", "shirt_Close", "pent_Close"})
      folds.AddState(0, {state, 1, false});
    return product;
  };
  Template shirt{"Shirt", [&]() -> GameObject& { return make("Shirt"); }};
  Template milk{"Milk", [&]() -> GameObject& { return make("Milk"); }};
  ProductLIst catalog;
  for (auto [t, clothing] : {std::pair{&shirt, true}, std::pair{&milk, false}}) {
    ItemList row;
    row.productPrefab = t;
    row.clothing = clothing;
    catalog.products.push_back(row);
  }
  auto& book = GameObject::Create("book").AddComponent<PriceBook>();
  // The book refers to the local catalog, whose rows say which products are clothing. The catalog
  // has to live as long as the book is used.
  book.productList = &catalog;
  for (const Template* t : {&shirt, &milk}) {
    SCOPED_TRACE(t->name);
    InteractableObjects& level = AddUnit(t->name + "Rack", 0, 0);
    GameObject& product = t->build();
    level.productPlacedShelf.emplace_back(product);
    NpcCustomer& c = AddShopper(t->name + "Shopper");
    c.targetShelf = Ref<InteractableObjects>(level);
    c.GetProduct();
    ASSERT_EQ(c.held(), 1);
    EXPECT_EQ(product.GetComponentInChildren<Animator>()->currentState(),
              t == &shirt ? "pent_Close" : "shirt_Open");
  }
}

// Every visit draws anew how much it wants: always 3 in the guided run, which the lesson's eight
// products and three payments are counted on, and 1 to 3 otherwise.
TEST_F(SmallStore, AGuidedRunsCustomerWantsThreeProductsOnEveryVisitOthersOneToThree) {
  auto& run = GameObject::Create("run").AddComponent<RunState>();
  NpcCustomer& c = AddIdle("c");
  c.run = Ref<RunState>(run);
  Random::InitState(7);
  for (bool tutorial : {true, false}) {
    run.isTutorial = tutorial;
    std::set<int> wants;
    for (int i = 0; i < 60; ++i) {
      c.gameObject().SetActive(true);
      wants.insert(c.numberProductToBuy);
      c.gameObject().SetActive(false);
    }
    EXPECT_EQ(wants, (tutorial ? std::set<int>{3} : std::set<int>{1, 2, 3})) << tutorial;
  }
}

// Paying: the guided run's customers always hold out cash, others cash or a card; putting it away
// hides both. Approval sends the customer away two seconds later; a grin passes after a second
// and the customer stays in the queue.
TEST_F(SmallStore, PayHoldsOutOneWayToPayApprovalLeavesAfterTwoSecondsAndAGrinStays) {
  auto& run = GameObject::Create("run").AddComponent<RunState>();
  NpcCustomer& c = *Queue(1)[0];
  c.run = Ref<RunState>(run);
  auto& anim = c.gameObject().AddComponent<Animator>();
  c.anim = Ref<Animator>(anim);
  auto& cash = GameObject::Create("cash");
  auto& card = GameObject::Create("card");
  c.methodPayemet = {Ref<GameObject>(cash), Ref<GameObject>(card)};
  c.UnPay();
  std::set<std::string> held;
  for (bool tutorial : {true, false}) {
    run.isTutorial = tutorial;
    for (int i = 0; i < 40; ++i) {
      c.Pay();
      EXPECT_NE(cash.activeSelf(), card.activeSelf());
      EXPECT_TRUE(anim.GetBool("HandMoney"));
      if (tutorial) {
        EXPECT_TRUE(cash.activeSelf());
      } else {
        held.insert(cash.activeSelf() ? "cash" : "card");
      }
      c.UnPay();
      EXPECT_FALSE(cash.activeSelf() || card.activeSelf());
      EXPECT_FALSE(anim.GetBool("HandMoney"));
    }
  }
  EXPECT_EQ(held, (std::set<std::string>{"cash", "card"}));

  c.Grin();
  EXPECT_TRUE(anim.GetBool("Grin"));
  RunFor(1.1f);
  EXPECT_FALSE(anim.GetBool("Grin"));
  EXPECT_EQ(c.customerState, CustomerState::CheckOut);

  c.Approval();
  RunFor(1.8f);
  EXPECT_EQ(c.customerState, CustomerState::CheckOut);
  EXPECT_TRUE(anim.GetBool("approval"));
  RunFor(0.4f);
  EXPECT_EQ(c.customerState, CustomerState::Leave);
  EXPECT_FALSE(anim.GetBool("approval"));
  EXPECT_EQ(line->queueLength(), 0);
}

// The entrance rings once a visit, whoever walks through it again; an exit volume pools whoever
// walks into it, a queued customer too, and the queue moves up; the player is neither.
TEST_F(SmallStore, TheEntranceRingsOnceAVisitAndAnExitVolumePoolsAQueuedCustomer) {
  Speaker speaker;
  // The backend keeps a pointer to this local speaker, so it is set back to null at the end of the
  // test, before the speaker goes out of scope.
  AudioBackend::Set(&speaker);
  auto& table = GameObject::Create("sounds").AddComponent<SoundManager>();
  table.audioSource = Ref<AudioSource>(table.gameObject().AddComponent<AudioSource>());
  table.customerInSound = Clip("shopBell");
  auto& entrance = GameObject::Create("entrance").AddComponent<NPCEntering>();
  auto& exit = GameObject::Create("exitVolume").AddComponent<KillNPC>();
  exit.pool = Ref<CustomerPool>(*pool);
  auto queued = Queue(2);
  auto& player = GameObject::Create("player");
  player.SetTag("Player");
  Collider& playerBody = player.AddComponent<BoxCollider>();
  std::vector<Collider*> bodies;
  for (NpcCustomer* c : queued) {
    c->gameObject().SetTag("NPC");
    bodies.push_back(&c->gameObject().AddComponent<BoxCollider>());
  }
  // The trigger is called directly, with no physics involved. The same customer passes twice and
  // the player once, yet the bell count must stay at one; the second customer has not entered, so
  // its flag stays false.
  entrance.OnTriggerEnter(*bodies[0]);
  entrance.OnTriggerEnter(*bodies[0]);
  entrance.OnTriggerEnter(playerBody);
  EXPECT_TRUE(queued[0]->enter);
  EXPECT_FALSE(queued[1]->enter);
  EXPECT_EQ(speaker.count("shopBell"), 1);

  exit.OnTriggerEnter(playerBody);
  // Pooling through the exit has to do the same as leaving the line: the customer is switched off,
  // the queue shrinks from two to one and the next customer takes place 0.
  exit.OnTriggerEnter(*bodies[0]);
  EXPECT_FALSE(queued[0]->gameObject().activeSelf());
  EXPECT_FALSE(queued[0]->inGame);
  EXPECT_EQ(line->queueLength(), 1);
  EXPECT_EQ(queued[1]->target, line->customerPlaceHolderDesk[0]->position());
  EXPECT_TRUE(player.activeSelf());
  AudioBackend::Set(nullptr);
}

}  // namespace
}  // namespace cs::test
