#pragma once
// The checkout desk: the customer at the front of the queue lays its products out on the desk,
// each is scanned (a tap by the player, or at once by a hired cashier) and flies to the scanner
// while the sale total grows and its experience is credited; then the customer holds out cash
// or a card. Cash opens the change panel, where the player counts the change out of notes and
// coins; a card opens the keypad, where the player types the total. A right payment credits the
// store and the customer nods and leaves; a wrong one makes it grin and the panel stays open.
//
// Each sale belongs to one customer: a new customer at the front starts from amounts at 0, and
// a confirmation with nothing pending does nothing.
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "customers/CashPayment.h"
#include "customers/NpcCustomer.h"
#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class CheckoutLine;
class DeskStaff;
class InteractableObjects;
class PriceBook;
class Progression;
class RunState;
class TutorialGuide;

// The change and card panels' widgets.
struct CheckoutHud {
  Ref<GameObject> changePanel, cardPanel;
  Ref<Text> textReceivedMoeny, textTotalMoeny, textChangeMoeny, textGiveMoeny;
  Ref<Text> textCardTotal, textTotalCashierCard;
  // Why the last confirmation was refused (a short line on each panel), empty until it is.
  Ref<Text> changeRefusal, cardRefusal;
  // "tap a product to scan it": the desk's reminder for a player's first sales.
  Ref<GameObject> scanHint;
  // The change panel's notes and coins, in button order, and what each is worth. Button 0 is
  // the one the guided run points at (its hint object is giveHint).
  std::vector<Ref<Button>> _cashReceivingButtons;
  std::vector<float> denominations;
  Ref<GameObject> giveHint;
  Ref<GameObject> cashierCash, cashierCard;  // which way the customer pays
  // The sale's total as it grows with each scan, shown while the player serves and no panel is
  // open.
  Ref<GameObject> deskTotal;
  Ref<Text> textDeskTotal;
};

class CheckoutDesk : public Component {
 public:
  static constexpr float kFlightSeconds = 0.7f;  // a scanned product's flight to the scanner
  static constexpr float kScanSeconds = 1;  // after which its experience counts and it is put away
  // Every third settled sale also stores the level its customer shopped at.
  static constexpr int kSalesPerLevelSave = 2;

  enum class Panel { none, change, card };

  // Scene data.
  Ref<CheckoutLine> line;
  // What a scan charges and credits: the price and experience, the level bar, and the guided
  // run's count of products taken at the desk.
  Ref<PriceBook> prices;
  Ref<Progression> progression;
  Ref<TutorialGuide> tutorial;
  // The run, whose guided part teaches the first cash sale, and whoever else may work the desk:
  // with a cashier on duty, each product is scanned as it is laid out.
  Ref<RunState> run;
  Ref<DeskStaff> staff;
  Ref<InteractableObjects> desk;
  std::vector<Ref<Transform>> productsPlaceHolderDesk;
  Ref<Transform> checkOutPose;  // the scanner
  CheckoutHud hud;

  Ref<NpcCustomer> targetCustomer;
  // Raised when the served customer holds out its payment (the hired cashier takes it).
  Event<> HandedOver;
  int boughtProducts = 0;      // the sale counter
  bool cashReceiving = false;  // the first cash payment was taken (guided run)

  // Quitting mid-sale: what was scanned and not paid for goes back to its level.
  void OnApplicationQuit() override;

  // Once a frame: serves the front customer, and on a desktop feeds the keyboard to the open
  // panel.
  void Step();
  void DealingWithCustomer();

  // The player's tap on a product on the desk.
  Outcome CheckProduct(GameObject& product);
  // A scan without the player (the hired cashier, a benchmark): the product counts at once and
  // is gone a second later. False when the product is not the served customer's or was scanned.
  bool ProductCheck(GameObject& product);

  // Taps on the payment the customer holds out.
  Outcome TapCash();
  Outcome TapCard();
  // The change panel.
  Outcome SetGive(float denomination);
  Outcome DeleteOne();
  Outcome ResetChange();
  Outcome ConfermChange();
  // The card panel.
  Outcome AddNumber(const std::string& key);
  Outcome DeleteOneNumber();
  Outcome ResetCardTotal();
  Outcome ConfermCard();
  // The hired cashier's side: whether a payment is held out and nobody took it yet; taking it
  // out of the customer's hand; and crediting the sale's total, after which the customer leaves
  // at once. Each answers false and does nothing when its payment is not the one pending.
  bool PaymentHandedOver() const;
  // A payment is held out, or taken and not yet settled.
  bool PaymentPending() const { return pending_ != Pending::none; }
  bool CashierHandlingMoney();
  bool ConfirmCardCashier();

  const Till& till() const { return till_; }
  const CardKeypad& keypad() const { return keypad_; }
  Panel panel() const { return panel_; }
  // The served customer's products on the desk, waiting to be scanned.
  std::vector<GameObject*> ProductsOnDesk() const;

 private:
  enum class Pending { none, handedOver, cash, card, cashier };
  bool Guided() const;
  bool Scan(GameObject& product);
  void Helper(const std::string& productName);
  void StartSale(NpcCustomer* customer);
  void LayOut(NpcCustomer& customer);
  void ShowAmounts();
  void GiveColor();
  void OpenPanel(Panel p);
  void Settle(float credit);
  void Credit(float credit);
  void ProductsRemoval(NpcCustomer& customer);
  void KeyboardStep();
  // A sale that ends unpaid (its customer gone, or the run quit) puts its scanned products back
  // on the levels they came from, where the level is empty or holds their line and has a free
  // slot; the rest go into boxes at the delivery point.
  void ReturnUnpaid();

  Till till_;
  CardKeypad keypad_;
  Panel panel_ = Panel::none;
  Pending pending_ = Pending::none;
  // Scanned for this sale and not yet paid for: hidden once scanned, the customer's once paid.
  std::vector<NpcCustomer::Taken> unpaid_;
};

}  // namespace cs
