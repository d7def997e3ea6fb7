// The desk serving its queue on a small hand-built counter: one sale per customer, scanning by a
// hired cashier while the list shrinks, confirmations that find nothing pending, the give
// colour after every change, clicks through the camera.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "catalog/PriceBook.h"
#include "catalog/ProductLIst.h"
#include "core/DeskStaff.h"
#include "core/Money.h"
#include "core/Pref.h"
#include "core/RunState.h"
#include "core/TutorialGuide.h"
#include "customers/CheckoutDesk.h"
#include "customers/CheckoutLine.h"
#include "customers/CustomerPool.h"
#include "customers/DeskTaps.h"
#include "customers/NpcCustomer.h"
#include "floor/InteractableObjects.h"
#include "hud/UIManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

namespace cs::test {
namespace {

class OnDuty : public DeskStaff {
 public:
  bool onDuty = false;
  void Awake() override { DeskStaff::instance = Ref<DeskStaff>(this); }
  bool cashierOnDuty() const override { return onDuty; }
};

// A counter with four product places and a scanner, the queue's front place, and a catalog of
// one product at 2.00 worth 3 experience.
class SmallDesk : public RuntimeFixture {
 protected:
  SmallDesk() {
    auto& host = GameObject::Create("controller");
    line = &host.AddComponent<CheckoutLine>();
    pool = &host.AddComponent<CustomerPool>();
    pool->checkout = Ref<CheckoutLine>(*line);
    desk = &host.AddComponent<CheckoutDesk>();
    staff = &host.AddComponent<OnDuty>();
    book = &host.AddComponent<PriceBook>();
    ItemList row;
    row.productPrefab = &kHead;
    row.productPickedPrice = 2.00f;
    row.productXP = 3;
    catalog.products.push_back(row);
    book->UseCatalog(catalog);
    desk->line = Ref<CheckoutLine>(*line);
    desk->prices = Ref<PriceBook>(*book);
    desk->staff = Ref<DeskStaff>(*staff);
    for (int i = 0; i < 4; ++i) {
      auto& place = GameObject::Create("deskPlace" + std::to_string(i));
      place.transform().SetPosition({0.3f * static_cast<float>(i), 1, 0});
      desk->productsPlaceHolderDesk.emplace_back(place.transform());
    }
    desk->checkOutPose = Ref<Transform>(GameObject::Create("scanner").transform());
    auto& front = GameObject::Create("queue0");
    front.transform().SetPosition({0, 0, 1});
    line->customerPlaceHolderDesk.emplace_back(front.transform());
    desk->hud.textGiveMoeny = Ref<Text>(GameObject::Create("give").AddComponent<Text>());
    SettingsStore::SetFloat(Prefs::Pref::PREF_MONEY_COUNT, 100);
  }

  // A customer standing at the front place with its products, its cash and its card.
  NpcCustomer& Arrive(const std::string& name, int products) {
    auto& obj = GameObject::Create(name);
    obj.transform().SetPosition({0, 0, 1});
    auto& c = obj.AddComponent<NpcCustomer>();
    c.pool = Ref<CustomerPool>(*pool);
    for (const char* method : {"cash", "card"}) {
      auto& held = GameObject::Create(method, &obj.transform());
      held.SetActive(false);
      c.methodPayemet.emplace_back(held);
    }
    for (int i = 0; i < products; ++i)
      c.boughtProducts.push_back({Ref<GameObject>(GameObject::Create("Hulk_Head")), {}});
    c._money = 10;
    line->AddCustomerToCashier(c);
    c.customerState = CustomerState::CheckOut;
    line->UpdateCustomerPosition();
    return c;
  }

  void ScanAll() {
    desk->Step();
    for (GameObject* p : desk->ProductsOnDesk()) ASSERT_TRUE(desk->CheckProduct(*p).done());
    desk->Step();  // the hand-over
  }

  // The customer holds out this payment (the draw between the two is the game's).
  void HoldsOut(NpcCustomer& c, int method) {
    c.UnPay();
    c.methodPayemet[static_cast<size_t>(method)]->SetActive(true);
  }

  static float Money() { return SettingsStore::GetFloat(Prefs::Pref::PREF_MONEY_COUNT); }
  static float Sold() { return SettingsStore::GetFloat("productsselling"); }

  static inline const Template kHead{"Hulk_Head", {}};
  ProductLIst catalog;
  CheckoutLine* line = nullptr;
  CustomerPool* pool = nullptr;
  CheckoutDesk* desk = nullptr;
  OnDuty* staff = nullptr;
  PriceBook* book = nullptr;
};

TEST_F(SmallDesk, ACustomerGoneBeforePayingTakesItsSaleAlongAndTheNextStartsFromNothing) {
  NpcCustomer& first = Arrive("first", 2);
  NpcCustomer& second = Arrive("second", 1);
  ScanAll();
  ASSERT_FLOAT_EQ(desk->till().total(), 4.00f);
  HoldsOut(first, 1);
  ASSERT_TRUE(desk->TapCard().done());
  ASSERT_TRUE(desk->AddNumber("4").done());
  // Pooled at an exit before paying: out of the queue.
  ASSERT_TRUE(line->Remove(first));
  desk->Step();
  EXPECT_EQ(desk->targetCustomer.get(), &second);
  EXPECT_FLOAT_EQ(desk->till().total(), 0) << "the next customer is not asked for the old total";
  EXPECT_EQ(desk->keypad().GetCardTotal(), "");
  EXPECT_EQ(desk->panel(), CheckoutDesk::Panel::none);
  EXPECT_FALSE(desk->ConfermCard().done()) << "the first customer's card is gone with it";
  ScanAll();
  EXPECT_FLOAT_EQ(desk->till().total(), 2.00f);
  EXPECT_FLOAT_EQ(Money(), 100);
}

TEST_F(SmallDesk, AConfirmWithNothingPendingCreditsNothingTwice) {
  NpcCustomer& first = Arrive("first", 2);
  NpcCustomer& second = Arrive("second", 1);
  ScanAll();
  HoldsOut(first, 1);
  ASSERT_TRUE(desk->TapCard().done());
  for (const char* key : {"4", ".", "0", "0"}) ASSERT_TRUE(desk->AddNumber(key).done());
  ASSERT_TRUE(desk->ConfermCard().done());
  EXPECT_FLOAT_EQ(Money(), 104);
  EXPECT_FLOAT_EQ(Sold(), 4);
  EXPECT_FALSE(desk->ConfermCard().done());
  EXPECT_FALSE(desk->ConfermChange().done());
  EXPECT_EQ(pool->TakeDayCounts().served, 1) << "one customer paid, once";
  // The next customer moves up only once the first has left; meanwhile nothing is done to it.
  RunFor(2.5);
  desk->Step();
  EXPECT_EQ(desk->targetCustomer.get(), &second);
  EXPECT_FALSE(desk->ConfermCard().done());
  EXPECT_FLOAT_EQ(Money(), 104);
  EXPECT_FLOAT_EQ(Sold(), 4);
  EXPECT_EQ(second.held(), 1);
  EXPECT_FLOAT_EQ(second._money, 10) << "the next customer has not been asked to pay";
}

TEST_F(SmallDesk, AWrongCardGrinsAndKeepsTheTypedAmountAndATextThatIsNoNumberChangesNothing) {
  NpcCustomer& c = Arrive("c", 1);
  ScanAll();
  HoldsOut(c, 1);
  ASSERT_TRUE(desk->TapCard().done());
  ASSERT_TRUE(desk->AddNumber(".").done());
  EXPECT_EQ(desk->ConfermCard().reason(), "the typed amount is not a number");
  ASSERT_TRUE(desk->ResetCardTotal().done());
  ASSERT_TRUE(desk->AddNumber("2").done());
  ASSERT_TRUE(desk->AddNumber(".").done());
  ASSERT_TRUE(desk->AddNumber("1").done());
  EXPECT_EQ(desk->ConfermCard().reason(), "the typed amount is not the total");
  EXPECT_EQ(desk->keypad().GetCardTotal(), "2.1");
  EXPECT_EQ(desk->panel(), CheckoutDesk::Panel::card);
  EXPECT_FLOAT_EQ(Money(), 100);
  ASSERT_TRUE(desk->DeleteOneNumber().done());
  ASSERT_TRUE(desk->AddNumber("0").done());
  EXPECT_TRUE(desk->ConfermCard().done());
  EXPECT_FLOAT_EQ(Money(), 102);
  EXPECT_EQ(desk->panel(), CheckoutDesk::Panel::none);
}

TEST_F(SmallDesk, TheGiveColourFollowsEveryChangeOfTheGivenAmount) {
  NpcCustomer& c = Arrive("c", 1);
  ScanAll();
  HoldsOut(c, 0);
  ASSERT_TRUE(desk->TapCash().done());
  const Color green(0, 1, 0, 1), red(1, 0, 0, 1);
  Text& give = *desk->hud.textGiveMoeny;
  EXPECT_EQ(give.color, red);
  ASSERT_TRUE(desk->SetGive(20).done());
  EXPECT_EQ(give.color, green);
  ASSERT_TRUE(desk->DeleteOne().done());
  EXPECT_EQ(give.color, red) << "0.00$ given is not enough";
  ASSERT_TRUE(desk->SetGive(20).done());
  ASSERT_TRUE(desk->ResetChange().done());
  EXPECT_EQ(give.color, red);
  EXPECT_EQ(give.text, "0.00$");
  EXPECT_FALSE(desk->DeleteOne().done()) << "nothing to take off";
  EXPECT_FLOAT_EQ(desk->till().given(), 0);
}

TEST_F(SmallDesk, TooLittleChangeGrinsAndCreditsNothingThenTheRestIsAccepted) {
  NpcCustomer& c = Arrive("c", 2);
  ScanAll();
  HoldsOut(c, 0);
  ASSERT_TRUE(desk->TapCash().done());
  float change = desk->till().change();
  ASSERT_GE(change, 1.0f);
  ASSERT_LE(change, 1.9f);
  // A cent short, whatever the draw made the change (1.00 is a draw too).
  int owed = static_cast<int>(std::lround(change * 100));
  for (int i = 0; i < owed - 1; ++i) ASSERT_TRUE(desk->SetGive(0.01f).done());
  EXPECT_FALSE(desk->ConfermChange().done());
  EXPECT_FLOAT_EQ(Money(), 100);
  EXPECT_EQ(std::lround(desk->till().given() * 100), owed - 1);
  // The last cent.
  ASSERT_TRUE(desk->SetGive(0.01f).done());
  EXPECT_TRUE(desk->ConfermChange().done());
  EXPECT_FLOAT_EQ(Money(), 104);
  EXPECT_FLOAT_EQ(Sold(), 4);
}

TEST_F(SmallDesk, ARefusedChangeSaysWhatIsWrongWithIt) {
  // A customer paying for two, with 1.00 to 1.90 of change owed.
  const struct {
    const char* what;
    float balance;
    float give;
    const char* refusal;
  } cases[] = {
      {"a note short", 100, 0.5f, "the change counted out is short"},
      {"more change than the store holds", 0, 20, "there is not enough money for that much change"},
  };
  for (const auto& c : cases) {
    SettingsStore::SetFloat(Prefs::Pref::PREF_MONEY_COUNT, c.balance);
    NpcCustomer& customer = Arrive(c.what, 2);
    ScanAll();
    HoldsOut(customer, 0);
    ASSERT_TRUE(desk->TapCash().done()) << c.what;
    ASSERT_TRUE(desk->SetGive(c.give).done()) << c.what;
    EXPECT_EQ(desk->ConfermChange().reason(), c.refusal) << c.what;
    EXPECT_FLOAT_EQ(Money(), c.balance) << c.what << ": nothing is credited";
    // Counted out again to the change owed, it is taken.
    ASSERT_TRUE(desk->ResetChange().done());
    int cents = static_cast<int>(std::lround(desk->till().change() * 100));
    for (int i = 0; i < cents; ++i) ASSERT_TRUE(desk->SetGive(0.01f).done());
    ASSERT_TRUE(desk->ConfermChange().done()) << c.what;
    RunFor(3);
  }
}

TEST_F(SmallDesk, AHiredCashierScansEveryProductOverTheFramesAsTheListShrinks) {
  staff->onDuty = true;
  NpcCustomer& c = Arrive("c", 3);
  int frames = 0;
  while (c.held() > 0 && frames < 10) {
    desk->Step();
    ++frames;
  }
  EXPECT_EQ(c.held(), 0);
  EXPECT_GT(frames, 1) << "a scan during the walk leaves the next product for the next frame";
  EXPECT_FLOAT_EQ(desk->till().total(), 6.00f);
  RunFor(1.2);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("XP"), 9) << "each product's experience, once";
  desk->Step();
  EXPECT_TRUE(c.HeldPayment() != nullptr) << "the hand-over follows the last scan";
}

// One sent to the front that cannot get past the one already standing at the second place
// trades places with it after a while; one merely on its way keeps its place.
TEST_F(SmallDesk, AShopperHeldOffTheFrontTradesPlacesWithTheOneStandingBehindIt) {
  auto& second = GameObject::Create("queue1");
  second.transform().SetPosition({0, 0, 2});
  line->customerPlaceHolderDesk.emplace_back(second.transform());
  NpcCustomer& ahead = Arrive("ahead", 1);
  NpcCustomer& behind = Arrive("behind", 1);
  ahead.transform().SetPosition({1.5f, 0, 3});  // round the back of the queue
  behind.transform().SetPosition({0, 0, 2});    // on its place
  ASSERT_EQ(behind.target, (Vector3{0, 0, 2}));
  RunFor(CheckoutLine::kHeldFor - 1);
  EXPECT_EQ(line->customersDesk.front().get(), &ahead) << "a few seconds on the way is no block";
  RunFor(1.5);
  ASSERT_EQ(line->customersDesk.front().get(), &behind);
  EXPECT_EQ(behind.target, (Vector3{0, 0, 1}));
  EXPECT_EQ(ahead.target, (Vector3{0, 0, 2}));
  // Now the other way round nobody is held: the places stay.
  behind.transform().SetPosition({0, 0, 1});
  ahead.transform().SetPosition({0, 0, 2});
  RunFor(CheckoutLine::kHeldFor + 1);
  EXPECT_EQ(line->customersDesk.front().get(), &behind);
}

TEST_F(SmallDesk, AProductScannedOnceCountsOnceHoweverOftenItIsTapped) {
  NpcCustomer& c = Arrive("c", 2);
  desk->Step();
  GameObject* first = desk->ProductsOnDesk().front();
  EXPECT_TRUE(desk->CheckProduct(*first).done());
  EXPECT_FALSE(desk->CheckProduct(*first).done());
  EXPECT_FLOAT_EQ(desk->till().total(), 2.00f);
  EXPECT_EQ(c.held(), 1);
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

// Clicks go through the camera at the cashier's place to what they meet first: a product lying
// on the counter top (above the counter's own collider) and the note the customer holds up.
TEST_F(SmallDesk, ClicksFromBehindTheCounterReachTheProductsAndTheNoteHeldOut) {
  auto& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 1.9f, -1.25f});
  eye.transform().SetEulerAngles({30, 0, 0});
  Camera& camera = eye.AddComponent<Camera>();
  GameObject::Create("counter").AddComponent<BoxCollider>(Vector3{2.5f, 1.1f, 0.9f},
                                                          Vector3{0, 0.55f, 0});
  NpcCustomer& c = Arrive("c", 1);
  c.boughtProducts[0].product->AddComponent<BoxCollider>(Vector3{0.12f, 0.16f, 0.05f},
                                                         Vector3{0, 0.08f, 0});
  Transform& cash = c.methodPayemet[0]->transform();
  cash.SetLocalPosition({0, 1.2f, -0.3f});
  auto& held = c.methodPayemet[0]->AddComponent<BoxCollider>(Vector3{0.3f, 0.22f, 0.12f});
  held.isTrigger = held.tappable = true;
  c.methodPayemet[0]->AddComponent<cs::Money>().desk = Ref<CheckoutDesk>(*desk);
  desk->Step();
  Physics::SyncTransforms();
  Vector3 top = desk->productsPlaceHolderDesk[0]->position() + Vector3{0, 0.1f, 0};
  Vector3 pixel = camera.WorldToScreenPoint(top);
  EXPECT_TRUE(Physics::TapAt({pixel.x, pixel.y}));
  EXPECT_FLOAT_EQ(desk->till().total(), 2.00f) << "the click scanned the product";
  RunFor(1.2);
  desk->Step();
  HoldsOut(c, 0);
  Physics::SyncTransforms();
  pixel = camera.WorldToScreenPoint(cash.position());
  EXPECT_TRUE(Physics::TapAt({pixel.x, pixel.y}));
  EXPECT_EQ(desk->panel(), CheckoutDesk::Panel::change) << "the click took the note";
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

// On a desktop the keyboard works the open panel: digits and the point type, Backspace takes
// the last character off, Enter confirms.
TEST_F(SmallDesk, TheKeyboardTypesDeletesAndConfirmsOnTheCardPanel) {
  NpcCustomer& c = Arrive("c", 1);
  ScanAll();
  HoldsOut(c, 1);
  ASSERT_TRUE(desk->TapCard().done());
  auto key = [&](KeyCode k) {
    InputState::Get().PressKey(k);
    desk->Step();
    InputState::Get().ReleaseKey(k);
    InputState::Get().EndFrame();
  };
  for (KeyCode k : {KeyCode::Alpha2, KeyCode::Period, KeyCode::Alpha9, KeyCode::Backspace,
                    KeyCode::Alpha0, KeyCode::Alpha0})
    key(k);
  EXPECT_EQ(desk->keypad().GetCardTotal(), "2.00");
  key(KeyCode::Return);
  EXPECT_EQ(desk->panel(), CheckoutDesk::Panel::none);
  EXPECT_FLOAT_EQ(Money(), 102);
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

// The money notices tell what a sale credited, to the cent: a card's total in, and for cash
// the change counted out beyond what came in shown as money going out, not as "+-".
TEST_F(SmallDesk, TheNoticeShowsWhatTheSaleCreditedAndAMinusWhenTheChangeWasMore) {
  auto& hud = GameObject::Create("hud").AddComponent<UIManager>();
  auto notice = [](const char* name) {
    auto& n = GameObject::Create(name);
    GameObject::Create(std::string(name) + "Text", &n.transform()).AddComponent<Text>();
    n.SetActive(false);
    return Ref<GameObject>(n);
  };
  hud.cashIn = notice("cashIn");
  hud.cashOut = notice("cashOut");
  auto text = [](const Ref<GameObject>& n) {
    return n->transform().GetChild(0).gameObject().GetComponent<Text>()->text;
  };
  NpcCustomer& first = Arrive("first", 3);
  NpcCustomer& second = Arrive("second", 1);
  ScanAll();
  HoldsOut(first, 1);
  ASSERT_TRUE(desk->TapCard().done());
  for (const char* key : {"6", ".", "0"}) ASSERT_TRUE(desk->AddNumber(key).done());
  ASSERT_TRUE(desk->ConfermCard().done());
  EXPECT_EQ(text(hud.cashIn), "+6");
  RunFor(2.5);
  ScanAll();
  HoldsOut(second, 0);
  ASSERT_TRUE(desk->TapCash().done());
  float received = desk->till().received();
  ASSERT_TRUE(desk->SetGive(20).done());
  ASSERT_TRUE(desk->ConfermChange().done()) << "too much change is still taken";
  EXPECT_TRUE(hud.cashOut->activeSelf());
  EXPECT_EQ(text(hud.cashOut), "-" + FormatGeneral(money::ToCents(20 - received)));
  EXPECT_EQ(money::Cents(Money()), money::Cents(106 + received - 20));
  EXPECT_EQ(money::Cents(Sold()), money::Cents(6 + received - 20));
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

// What was scanned and never paid for stays the store's: back on its level when the customer
// is gone before paying or the run is quit mid-sale; once paid, it is gone.
TEST_F(SmallDesk, ScannedProductsNotPaidForGoBackToTheirLevel) {
  auto& rack = GameObject::Create("Shelf1");
  auto& level = rack.AddComponent<InteractableObjects>();
  level.type = Type::Shelf;
  for (int i = 0; i < 8; ++i)
    level.productsPlaceHolderShelf.emplace_back(
        GameObject::Create("slot", &rack.transform()).transform());
  level.productPlacedShelf.emplace_back(GameObject::Create("Hulk_Head", &rack.transform()));
  auto fromLevel = [&](NpcCustomer& c) {
    for (auto& t : c.boughtProducts) t.from = Ref<InteractableObjects>(level);
  };
  NpcCustomer& gone = Arrive("gone", 2);
  NpcCustomer& quitting = Arrive("quitting", 1);
  fromLevel(gone);
  fromLevel(quitting);
  ScanAll();
  RunFor(1.2);
  ASSERT_TRUE(line->Remove(gone));
  desk->Step();
  EXPECT_EQ(level.productPlacedShelf.size(), 3u) << "the customer left without paying";
  desk->Step();
  for (GameObject* p : desk->ProductsOnDesk()) ASSERT_TRUE(desk->CheckProduct(*p).done());
  desk->OnApplicationQuit();
  EXPECT_EQ(level.productPlacedShelf.size(), 4u) << "quit mid-sale";
  for (const auto& p : level.productPlacedShelf) EXPECT_TRUE(p && p->activeSelf());
}

TEST_F(SmallDesk, ScannedProductsPaidForAreGone) {
  NpcCustomer& c = Arrive("c", 2);
  desk->Step();
  std::vector<Ref<GameObject>> products;
  for (GameObject* p : desk->ProductsOnDesk()) products.emplace_back(*p);
  ScanAll();
  HoldsOut(c, 1);
  ASSERT_TRUE(desk->TapCard().done());
  ASSERT_TRUE(desk->AddNumber("4").done());
  ASSERT_TRUE(desk->ConfermCard().done());
  Frames(1);
  for (const auto& p : products) EXPECT_FALSE(p) << "a sold product is gone";
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

// The guided run's lesson at the desk: until its first cash sale is confirmed the cash held out
// carries a pointer, only note 0 (0.50) can be pressed and its hint shows, and the change owed is
// always 1.50; the desk counts the payments handed over and the products scanned. Once taught,
// the same customer coming back holds out its cash without the pointer it wore the first time.
TEST_F(SmallDesk, TheGuidedRunPointsAtTheCashAndNoteZeroUntilItsFirstCashSale) {
  auto& run = GameObject::Create("run").AddComponent<RunState>();
  run.isTutorial = true;
  desk->run = Ref<RunState>(run);
  auto& guide = GameObject::Create("guide").AddComponent<TutorialGuide>();
  desk->tutorial = Ref<TutorialGuide>(guide);
  auto& counter = GameObject::Create("Desk").AddComponent<InteractableObjects>();
  desk->desk = Ref<InteractableObjects>(counter);
  for (int i = 0; i < 3; ++i) {
    auto& b = GameObject::Create("give" + std::to_string(i)).AddComponent<Button>();
    desk->hud._cashReceivingButtons.emplace_back(b);
  }
  auto& noteHint = GameObject::Create("give0Hint");
  desk->hud.giveHint = Ref<GameObject>(noteHint);
  NpcCustomer& c = Arrive("c", 3);
  c.run = Ref<RunState>(run);
  auto& pointer = GameObject::Create("cashHint", &c.methodPayemet[0]->transform());
  pointer.SetActive(false);

  int served = 0;
  // pointed: the pointer on the cash, note 0 alone usable and its hint shown.
  for (bool pointed : {true, false}) {
    SCOPED_TRACE(pointed ? "the lesson's sale" : "after it");
    ScanAll();
    RunFor(1.1f);  // each scan counts once its flight is over
    EXPECT_EQ(guide.productTaken, 3 * (served + 1));
    EXPECT_EQ(counter.counter, served + 1);
    ASSERT_EQ(c.HeldPayment(), c.methodPayemet[0].get()) << "the guided run pays cash";
    EXPECT_EQ(pointer.activeInHierarchy(), pointed);
    ASSERT_TRUE(desk->TapCash().done());
    EXPECT_FLOAT_EQ(desk->till().change(), 1.50f);
    std::vector<bool> usable;
    for (const auto& b : desk->hud._cashReceivingButtons) usable.push_back(b->interactable);
    EXPECT_THAT(usable, ::testing::ElementsAre(true, !pointed, !pointed));
    EXPECT_EQ(noteHint.activeSelf(), pointed);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(desk->SetGive(0.5f).done());
    ASSERT_TRUE(desk->ConfermChange().done());
    EXPECT_TRUE(desk->cashReceiving);
    ++served;
    // The same customer back at the front with three more.
    for (int i = 0; i < 3; ++i)
      c.boughtProducts.push_back({Ref<GameObject>(GameObject::Create("Hulk_Head")), {}});
    c._money = 10;
    line->AddCustomerToCashier(c);
    c.customerState = CustomerState::CheckOut;
    line->UpdateCustomerPosition();
    desk->Step();  // the settled sale ends
  }
}

}  // namespace
}  // namespace cs::test
