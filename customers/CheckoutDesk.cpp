#include "customers/CheckoutDesk.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "catalog/PriceBook.h"
#include "catalog/ProductName.h"
#include "core/DayAmounts.h"
#include "core/DeskStaff.h"
#include "core/Money.h"
#include "core/Pref.h"
#include "core/RunState.h"
#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "core/TutorialGuide.h"
#include "customers/CheckoutLine.h"
#include "customers/CustomerPool.h"
#include "customers/DeskTaps.h"
#include "customers/NpcCustomer.h"
#include "floor/InteractableObjects.h"
#include "floor/Outlines.h"
#include "floor/PlayerInteract.h"
#include "hud/Progression.h"
#include "hud/UIManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tween.h"
#include "platform/text/Format.h"

namespace cs {

namespace {

// The desk reminds a new player to tap the products for the first kScanHintSales sales by hand.
constexpr int kScanHintSales = 3;

void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// A tap by the player counts only from the desk; without a player (a test of the desk alone)
// there is nobody elsewhere to tap from.
bool PlayerAway() {
  return PlayerInteract::instance && !PlayerInteract::instance->deskOccupied;
}

std::string ProductName(const GameObject& product) {
  return CleanProductName(product.name());
}

// A refusal as the player reads it on the panel: the reason, starting with a capital.
void Say(Ref<Text>& line, std::string why) {
  if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
  SetText(line, why);
}

}  // namespace

void CheckoutDesk::Step() {
  DealingWithCustomer();
  KeyboardStep();
  bool serving = PlayerInteract::instance && PlayerInteract::instance->deskOccupied;
  Show(hud.deskTotal, serving && targetCustomer && panel_ == Panel::none);
  if (hud.scanHint)
    Show(hud.scanHint,
         serving && targetCustomer && panel_ == Panel::none && !RunState::Tutorial() &&
             stored::Get(stored::kDeskSalesByHand) < kScanHintSales && !ProductsOnDesk().empty());
}

void CheckoutDesk::DealingWithCustomer() {
  if (!line) return;
  NpcCustomer* front = line->customersDesk.empty() ? nullptr : line->customersDesk.front().get();
  // The served customer is gone (served and left, or pooled at an exit before paying): its
  // sale goes with it.
  if (targetCustomer.get() != front &&
      (targetCustomer || pending_ != Pending::none || till_.totalCents() != 0))
    StartSale(nullptr);
  if (!front || !front->IsArrived()) return;
  if (targetCustomer.get() != front) StartSale(front);
  if (!front->boughtProducts.empty()) {
    LayOut(*front);
  } else if (front->_money > 0) {
    // Everything is scanned: the customer holds out its payment.
    // Until the first cash payment of the guided run, a pointer shows the cash to tap.
    front->Pay(Guided() && !cashReceiving);
    front->_money = 0;
    pending_ = Pending::handedOver;
    if (desk) {
      Show(desk->cardOnCashier, true);
      if (Guided()) ++desk->counter;
    }
    HandedOver.Invoke();
  }
}

// Ends the running sale and starts one for the given customer, or none on null. Products scanned
// but not paid for are returned first; after a settled sale Credit has already emptied that list,
// so nothing goes back.
void CheckoutDesk::StartSale(NpcCustomer* customer) {
  ReturnUnpaid();
  targetCustomer = customer ? Ref<NpcCustomer>(customer) : Ref<NpcCustomer>();
  till_.Clear();
  keypad_.ResetCardTotal();
  pending_ = Pending::none;
  if (panel_ != Panel::none) OpenPanel(Panel::none);
  if (desk) Show(desk->cardOnCashier, false);
  ShowAmounts();
}

void CheckoutDesk::LayOut(NpcCustomer& customer) {
  if (line && !line->customerPlaceHolderDesk.empty() && line->customerPlaceHolderDesk[0])
    customer.transform().SetRotation(line->customerPlaceHolderDesk[0]->rotation());
  // A scan during the walk (the cashier's) takes the product out of the list: the bounds are
  // read again at every step, and the product that moved into a scanned one's index waits for
  // the next frame.
  for (size_t j = 0; j < customer.boughtProducts.size(); ++j) {
    Ref<GameObject> product = customer.boughtProducts[j].product;
    if (!product || j >= productsPlaceHolderDesk.size() || !productsPlaceHolderDesk[j]) continue;
    Transform& t = product->transform();
    t.SetParent(nullptr);
    t.SetPosition(productsPlaceHolderDesk[j]->position());
    t.SetRotation(Quaternion::identity());
    product->SetActive(true);
    if (auto* c = product->GetComponent<Collider>()) c->SetEnabled(true);
    SetOutline(*product, true);
    auto* tap = product->GetComponent<ProductBuy>();
    (tap ? *tap : product->AddComponent<ProductBuy>()).desk = Ref<CheckoutDesk>(this);
    if (staff && staff->cashierOnDuty()) ProductCheck(*product);
  }
}

bool CheckoutDesk::Guided() const {
  return run && run->isTutorial;
}

// Active and without a parent is the state LayOut leaves a product in, so those still waiting for
// a place are left out unless they already have both.
std::vector<GameObject*> CheckoutDesk::ProductsOnDesk() const {
  std::vector<GameObject*> out;
  if (!targetCustomer) return out;
  for (const auto& t : targetCustomer->boughtProducts)
    if (t.product && t.product->activeInHierarchy() && t.product->transform().parent() == nullptr)
      out.push_back(t.product.get());
  return out;
}

bool CheckoutDesk::Scan(GameObject& product) {
  NpcCustomer* customer = targetCustomer.get();
  if (!customer) return false;
  auto& held = customer->boughtProducts;
  auto it = std::find_if(held.begin(), held.end(),
                         [&](const NpcCustomer::Taken& t) { return t.product.get() == &product; });
  auto* collider = product.GetComponent<Collider>();
  if (it == held.end() || (collider && !collider->enabled())) return false;
  // Off at once, so a second tap during the flight does nothing.
  if (collider) collider->SetEnabled(false);
  SetOutline(product, false);
  unpaid_.push_back(*it);
  held.erase(it);
  till_.AddToTotal(prices ? prices->GetProductPrice(ProductName(product)) : 0.f);
  ShowAmounts();
  if (checkOutPose)
    Tweens::Move(product.transform(), checkOutPose->position(), kFlightSeconds, Ease::InQuad);
  return true;
}

void CheckoutDesk::Helper(const std::string& productName) {
  if (prices) Progression::AddExperience(prices->GetProductXP(productName));
  if (progression) progression->IncreaseFillAmount();
}

Outcome CheckoutDesk::CheckProduct(GameObject& product) {
  if (PlayerAway()) return Refused("take the desk first");
  if (!Scan(product)) return Refused("that product is not waiting on the desk");
  PlaySound(&SoundManager::itemScanSound, "sound manager not found in product scan");
  Ref<GameObject> scanned(product);
  std::string name = ProductName(product);
  Invoke("CheckProduct", kScanSeconds, [this, scanned, name] {
    if (Guided() && tutorial) ++tutorial->productTaken;
    Helper(name);
    // Put back on its level or into a box meanwhile (the sale given up), it stays in view.
    if (scanned && !scanned->transform().parent()) scanned->SetActive(false);
  });
  return Outcome::Done();
}

bool CheckoutDesk::ProductCheck(GameObject& product) {
  if (!Scan(product)) return false;
  Ref<GameObject> scanned(product);
  std::string name = ProductName(product);
  Invoke("Destroyer", kScanSeconds, [this, scanned, name] {
    Helper(name);
    if (scanned && !scanned->transform().parent()) scanned->SetActive(false);
  });
  return true;
}

Outcome CheckoutDesk::TapCash() {
  if (PlayerAway()) return Refused("take the desk first");
  NpcCustomer* c = targetCustomer.get();
  GameObject* held = c ? c->HeldPayment() : nullptr;
  if (!held || c->methodPayemet.empty() || held != c->methodPayemet[0].get())
    return Refused("no cash is held out");
  float over = Guided() ? Till::kTutorialOverpayment
                        : Till::kOverpaymentBase + Random::Range(0.f, Till::kOverpaymentSpread);
  till_.SetReceived(over);
  c->UnPay();
  pending_ = Pending::cash;
  OpenPanel(Panel::change);
  Show(hud.cashierCash, true);
  Show(hud.cashierCard, false);
  ShowAmounts();
  PlaySound(&SoundManager::boxPickSound, "sound system not found");
  return Outcome::Done();
}

Outcome CheckoutDesk::TapCard() {
  if (PlayerAway()) return Refused("take the desk first");
  NpcCustomer* c = targetCustomer.get();
  GameObject* held = c ? c->HeldPayment() : nullptr;
  if (!held || c->methodPayemet.size() < 2 || held != c->methodPayemet[1].get())
    return Refused("no card is held out");
  c->UnPay();
  pending_ = Pending::card;
  OpenPanel(Panel::card);
  Show(hud.cashierCard, true);
  Show(hud.cashierCash, false);
  ShowAmounts();
  PlaySound(&SoundManager::boxPickSound, "sound manager not found in credit card");
  return Outcome::Done();
}

void CheckoutDesk::OpenPanel(Panel p) {
  panel_ = p;
  Show(hud.changePanel, p == Panel::change);
  Show(hud.cardPanel, p == Panel::card);
  UIManager* ui = UIManager::instance.get();
  if (p == Panel::change) {
    // Until the first cash payment of the guided run, only the note it points at is usable.
    bool guided = Guided() && !cashReceiving;
    for (size_t i = 0; i < hud._cashReceivingButtons.size(); ++i)
      if (hud._cashReceivingButtons[i])
        hud._cashReceivingButtons[i]->interactable = !guided || i == 0;
    Show(hud.giveHint, guided);
  }
  if (ui) {
    if (p == Panel::none && PlayerInteract::instance && PlayerInteract::instance->deskOccupied)
      ui->ShowButtonLeaveDesk();
    else if (p != Panel::none)
      ui->HideButtonLeaveDesk();
  }
}

void CheckoutDesk::ShowAmounts() {
  SetText(hud.textReceivedMoeny, Till::Text(till_.received()));
  SetText(hud.textTotalMoeny, Till::Text(till_.total()));
  SetText(hud.textChangeMoeny, Till::Text(till_.change()));
  SetText(hud.textGiveMoeny, Till::Text(till_.given()));
  SetText(hud.textTotalCashierCard, Till::Text(till_.total()));
  SetText(hud.textDeskTotal, "Total " + Till::Text(till_.total()));
  SetText(hud.textCardTotal, keypad_.GetCardTotal());
  // Green only for the amount the card pays: a wrong amount must not look accepted.
  if (hud.textCardTotal) {
    std::optional<int64_t> typed = keypad_.typedCents();
    hud.textCardTotal->color =
        typed && till_.CardAccepted(typed) ? Color(0, 1, 0, 1) : Color::white();
  }
  // Anything changed on a panel: the last refusal no longer stands.
  SetText(hud.changeRefusal, "");
  SetText(hud.cardRefusal, "");
  GiveColor();
}

void CheckoutDesk::GiveColor() {
  if (hud.textGiveMoeny)
    hud.textGiveMoeny->color = till_.GiveCovers() ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
}

// Adds one note or coin to the change counted out. The value also picks the sound: 1 or more plays
// currencySound, 0.25 plays coinsSound.
Outcome CheckoutDesk::SetGive(float denomination) {
  if (panel_ != Panel::change) return Refused("the change panel is closed");
  till_.Give(denomination);
  ShowAmounts();
  if (denomination >= 1)
    PlaySound(&SoundManager::currencySound);
  else
    PlaySound(&SoundManager::coinsSound);
  return Outcome::Done();
}

Outcome CheckoutDesk::DeleteOne() {
  if (panel_ != Panel::change) return Refused("the change panel is closed");
  if (!till_.DeleteOne()) return Refused("no change is counted out");
  ShowAmounts();
  PlaySound(&SoundManager::deleteSound);
  return Outcome::Done();
}

Outcome CheckoutDesk::ResetChange() {
  if (panel_ != Panel::change) return Refused("the change panel is closed");
  till_.ResetChange();
  ShowAmounts();
  PlaySound(&SoundManager::deleteSound);
  return Outcome::Done();
}

Outcome CheckoutDesk::ConfermChange() {
  NpcCustomer* c = targetCustomer.get();
  if (pending_ != Pending::cash || !c) return Refused("no cash payment is waiting");
  if (std::string why =
          till_.ChangeRefusal(Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT));
      !why.empty()) {
    c->Grin();
    Say(hud.changeRefusal, why);
    return Refused(why);
  }
  Settle(till_.cashCredit());
  cashReceiving = true;
  return Outcome::Done();
}

// A key the keypad refuses leaves the typed amount and its text as they were.
Outcome CheckoutDesk::AddNumber(const std::string& key) {
  if (panel_ != Panel::card) return Refused("the card panel is closed");
  if (!keypad_.AddNumber(key)) return Refused("the amount is as long as it can be");
  ShowAmounts();
  PlaySound(&SoundManager::tappingSound);
  return Outcome::Done();
}

Outcome CheckoutDesk::DeleteOneNumber() {
  if (panel_ != Panel::card) return Refused("the card panel is closed");
  if (!keypad_.DeleteOneNumber()) return Refused("nothing is typed");
  ShowAmounts();
  return Outcome::Done();
}

Outcome CheckoutDesk::ResetCardTotal() {
  if (panel_ != Panel::card) return Refused("the card panel is closed");
  keypad_.ResetCardTotal();
  ShowAmounts();
  PlaySound(&SoundManager::deleteSound);
  return Outcome::Done();
}

Outcome CheckoutDesk::ConfermCard() {
  NpcCustomer* c = targetCustomer.get();
  if (pending_ != Pending::card || !c) return Refused("no card payment is waiting");
  std::optional<int64_t> typed = keypad_.typedCents();
  if (!typed) return Refused("the typed amount is not a number");
  if (!till_.CardAccepted(typed)) {
    c->Grin();
    Say(hud.cardRefusal, "the typed amount is not the total");
    return Refused("the typed amount is not the total");
  }
  PlaySound(&SoundManager::deleteSound);
  Settle(till_.total());
  return Outcome::Done();
}

void CheckoutDesk::Settle(float credit) {
  NpcCustomer& c = *targetCustomer;
  if (!RunState::Tutorial() && PlayerInteract::instance && PlayerInteract::instance->deskOccupied)
    stored::Set(stored::kDeskSalesByHand, stored::Get(stored::kDeskSalesByHand) + 1);
  Credit(credit);
  c.Approval();
  if (desk) Show(desk->cardOnCashier, false);
  OpenPanel(Panel::none);
  ProductsRemoval(c);
  if (c.pool) c.pool->CountServed();
  PlaySound(&SoundManager::buyClickSound);
}

void CheckoutDesk::Credit(float credit) {
  Prefs::Pref::IncreaseFloatPref(Prefs::Pref::PREF_MONEY_COUNT, credit);
  day_amounts::AddTaken(credit);
  if (UIManager* ui = UIManager::instance.get()) {
    float shown = money::ToCents(credit);
    if (shown < 0)
      ui->CashOut(FormatGeneral(-shown));
    else
      ui->CashIn(FormatGeneral(shown));
  }
  // Paid for: the scanned products are the customer's now, and their levels no longer count
  // them, in the commit that takes the money.
  for (const auto& sold : unpaid_) {
    if (sold.from) sold.from->Sold(sold.product.get());
    if (sold.product) Destroy(sold.product.get());
  }
  for (const auto& sold : unpaid_)
    if (sold.from) sold.from->SaveProducts();
  unpaid_.clear();
  till_.Clear();
  keypad_.ResetCardTotal();
  pending_ = Pending::none;
  ShowAmounts();
}

bool CheckoutDesk::PaymentHandedOver() const {
  return pending_ == Pending::handedOver && targetCustomer;
}

// Moves a payment from held out to being handled by the cashier. It returns false if the player
// has already tapped the payment, so the two cannot both take it.
bool CheckoutDesk::CashierHandlingMoney() {
  NpcCustomer* c = targetCustomer.get();
  if (pending_ != Pending::handedOver || !c) return false;
  c->UnPay();
  pending_ = Pending::cashier;
  return true;
}

// Needs CashierHandlingMoney first. The cashier credits exactly the total, for cash as well as
// card, with no panel and no change, and the customer leaves at once instead of nodding first.
bool CheckoutDesk::ConfirmCardCashier() {
  NpcCustomer* c = targetCustomer.get();
  if (pending_ != Pending::cashier || !c) return false;
  Credit(till_.total());
  ProductsRemoval(*c);
  if (c->pool) c->pool->CountServed();
  if (desk) Show(desk->cardOnCashier, false);
  c->Leave();
  return true;
}

// Counts the sales of player and cashier together: the counter goes from 0 to 1, then to 2, and
// the third sale saves and sets it back to 0. Only the level of that third customer is saved here.
void CheckoutDesk::ProductsRemoval(NpcCustomer& customer) {
  // What was sold is stored at once, so a run stopped after this sale restarts with the levels
  // as the customer left them.
  customer.ProductsRemoval();
  if (boughtProducts < kSalesPerLevelSave) {
    ++boughtProducts;
    return;
  }
  if (customer.targetShelf) customer.targetShelf->SaveProducts();
  boughtProducts = 0;
}

void CheckoutDesk::ReturnUnpaid() {
  std::vector<NpcCustomer::Taken> scanned = std::move(unpaid_);
  unpaid_.clear();
  ReturnLentStock(scanned);
}

// Quitting breaks the sale off, so products already scanned are put back and their levels saved.
void CheckoutDesk::OnApplicationQuit() {
  ReturnUnpaid();
}

// A key types as the panel's button for it does. A refused key changes nothing, and no button was
// pressed to keep its answer on: the answer goes unread.
void CheckoutDesk::KeyboardStep() {
  if (panel_ == Panel::card) {
    for (int d = 0; d <= 9; ++d)
      if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d)))
        (void)AddNumber(std::to_string(d));
    if (Input::GetKeyDown(KeyCode::Period)) (void)AddNumber(".");
    if (Input::GetKeyDown(KeyCode::Backspace)) (void)DeleteOneNumber();
    if (Input::GetKeyDown(KeyCode::Return)) (void)ConfermCard();
  } else if (panel_ == Panel::change) {
    if (Input::GetKeyDown(KeyCode::Backspace)) (void)DeleteOne();
    if (Input::GetKeyDown(KeyCode::Return)) (void)ConfermChange();
  }
}

}  // namespace cs
