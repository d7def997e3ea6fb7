/*
 * Runs the computer store's screen: opening it on the right tab, filling a paged cart, and paying
 * for the order. The opening methods only set a flag and activate the panel; StorePanelShown then
 * calls Opened, which turns the flags into a tab. The cart's amounts live in cart_, while
 * instantiated holds the visible line objects in the same order, so an index means the same
 * product in both. Code that adds or drops a line has to change both lists, then refresh the page
 * and the total.
 */
#include "catalog/StoreHandling.h"

#include <algorithm>

#include "catalog/ProductsBuying.h"
#include "catalog/StoreLicences.h"
#include "core/DayAmounts.h"
#include "core/Money.h"
#include "core/Pref.h"
#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"

namespace cs {

namespace {
std::string Amount(int64_t cents) {
  return FormatGeneral(double(cents) / 100.0);
}
// Lines are filled by child position, so a line template with fewer children, or one without a
// Text there, is left as it is.
void SetText(Transform& line, int child, const std::string& text) {
  if (line.childCount() <= child) return;
  if (Text* t = line.GetChild(child).gameObject().GetComponent<Text>()) t->text = text;
}
}  // namespace

Outcome StoreHandling::OpenStorePanel() {
  if (!storePanel) return Refused("there is no store panel");
  storePanel->SetActive(true);
  if (UIManager* ui = UIManager::instance.get()) {
    ui->DisableControl();
    ui->DisableController();
  }
  return Outcome::Done();
}

Outcome StoreHandling::OpenFromBasket() {
  // The hand pointed at this button; it has been used.
  if (basketHand) basketHand->SetActive(false);
  // Once per installation, not once per launch: the stored mark outlives a restart.
  if (stored::Get(stored::kLevel) == kBasketTabLevel && stored::Get(stored::kBasketHintUsed) == 0) {
    // Has to be set before the panel is activated, because Opened reads it during the activation
    // and then clears it.
    fromBasket = true;
    stored::Set(stored::kBasketHintUsed, 1);
  }
  return OpenStorePanel();
}

Outcome StoreHandling::OpenFromUpper() {
  fromUpper = true;
  return OpenStorePanel();
}

void StoreHandling::Opened() {
  PlaySound(&SoundManager::panelOpeningSound, "Sound Manager is not found");
  if (licences) licences->CheckLicense();
  size_t tab = 0;
  // A request for the top-up tab wins over the basket's, and with neither the first tab opens.
  // PanelOpening clears fromUpper itself.
  if (fromUpper) {
    tab = kTopUpTab;
  } else if (fromBasket) {
    tab = kBasketTab;
    fromBasket = false;
  }
  PanelOpening(tab);
}

// Panels and tab buttons are paired by index, and there may be fewer buttons than panels.
// Everything is switched off before the chosen tab goes on, so no two tabs show together.
void StoreHandling::PanelOpening(size_t tab) {
  if (tab >= panels.size()) return;
  for (size_t i = 0; i < panels.size(); ++i) {
    if (i < onButtons.size() && onButtons[i]) onButtons[i]->color = offColor;
    if (panels[i]) panels[i]->SetActive(false);
  }
  if (tab < onButtons.size() && onButtons[tab]) onButtons[tab]->color = onColor;
  if (panels[tab]) panels[tab]->SetActive(true);
  currentTab_ = tab;
  fromUpper = false;
}

// A product already in the cart grows its existing line, so no new line object is made. Two boxes
// of one product read as 2 * 8 = 16 pcs, one furniture piece as 1 piece.
Outcome StoreHandling::Add(const ProductsBuying& row, int quantity) {
  if (quantity < 1) return Refused("nothing to add");
  bool made = cart_.Add(row.productName, row.product, row.isFurniture, row.boxCents(), quantity);
  if (made && infoPanel && lineView) {
    instantiated.emplace_back(lineView(*infoPanel, row));
    // Jumps to the page holding the new line, which is the last: with 4 lines to a page, say, the
    // fifth has index 4 and lands on page 4 / 4 = 1, the second.
    cartPage_ = (instantiated.size() - 1) / kCartLinesPerPage;
    ShowCartPage();
  }
  // Every line is rewritten, since Add does not tell which existing line grew.
  for (size_t i = 0; i < cart_.lines().size() && i < instantiated.size(); ++i) {
    if (!instantiated[i]) continue;
    const CartLine& l = cart_.lines()[i];
    // What each number is: the line's price, and how many pieces it brings.
    SetText(instantiated[i]->transform(), 1, FormatMoney(double(l.cents) / 100.0));
    int pieces = l.shownCount();
    SetText(instantiated[i]->transform(), 2,
            std::to_string(pieces) + (pieces == 1 ? " piece" : " pcs"));
  }
  ShowTotal();
  return Outcome::Done();
}

Outcome StoreHandling::SubtractLast() {
  PlaySound(&SoundManager::deleteSound, "Sound Manager is not found");
  if (!cart_.RemoveLast()) return Refused("the cart is empty");
  if (!instantiated.empty()) {
    if (instantiated.back()) Destroy(instantiated.back().get());
    instantiated.pop_back();
  }
  // Also steps back a page when the removed line was the only one on the last page.
  ShowCartPage();
  ShowTotal();
  return Outcome::Done();
}

Outcome StoreHandling::DeleteAll() {
  PlaySound(&SoundManager::deleteSound, "Sound Manager is not found");
  DropLines();
  ShowTotal();
  return Outcome::Done();
}

Outcome StoreHandling::BuyProducts() {
  int64_t total = cart_.TotalCents();
  if (total <= 0) {
    if (emptySlots) emptySlots->SetActive(true);
    return Refused("the cart is empty");
  }
  // The cart needs strictly more money than its total.
  float money = Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT);
  // Compared in whole cents: with a total of 500, 5.00 in hand is refused and 5.01 is enough.
  if (money::Cents(money) <= total) {
    if (notEnoughMoney) notEnoughMoney->SetActive(true);
    return Refused("not enough money");
  }
  float paid = float(double(total) / 100.0);
  // Paid before the order is recorded: the records' write commits the money with them.
  Outcome placed = DeliveryOrders::Place(cart_.Order(), [paid] {
    Prefs::Pref::DecreaseFloatPref(Prefs::Pref::PREF_MONEY_COUNT, paid);
    day_amounts::AddSpent(paid);
  });
  // A refused order returns before DropLines, so the cart stays filled for another try.
  if (!placed) return placed;
  if (UIManager* ui = UIManager::instance.get()) ui->CashOut(Amount(total));
  PlaySound(&SoundManager::buyClickSound, "Sound Manager is not found");
  DropLines();
  ShowTotal();
  return Outcome::Done();
}

// Gives back the two controls that OpenStorePanel took. The cart is not emptied, so its lines are
// still there at the next opening.
void StoreHandling::OnClose() {
  if (licences) licences->TakeCashierIntoUse();
  if (storePanel) storePanel->SetActive(false);
  if (UIManager* ui = UIManager::instance.get()) {
    ui->EnableControl();
    ui->EnableController();
  }
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager is not found");
}

void StoreHandling::ShowTotal() {
  if (totalValue) totalValue->text = Amount(cart_.TotalCents()) + "$";
}

// Empties the line objects and the cart together to keep their indexes matched. The total label is
// left to the caller.
void StoreHandling::DropLines() {
  for (Ref<GameObject>& line : instantiated)
    if (line) Destroy(line.get());
  instantiated.clear();
  cart_.Clear();
  ShowCartPage();
}

Outcome StoreHandling::TurnCartPage(int step) {
  size_t pages =
      std::max<size_t>(1, (instantiated.size() + kCartLinesPerPage - 1) / kCartLinesPerPage);
  // Signed arithmetic, so stepping back from page 0 gives -1 and is refused instead of wrapping to
  // a huge page number.
  long next = static_cast<long>(cartPage_) + step;
  if (next < 0 || next >= static_cast<long>(pages)) return Refused("there is no page there");
  cartPage_ = static_cast<size_t>(next);
  ShowCartPage();
  return Outcome::Done();
}

void StoreHandling::ShowCartPage() {
  // Rounds up, so 9 lines at 4 to a page make (9 + 3) / 4 = 3 pages. An empty cart still counts as
  // one page, which keeps pages - 1 from going below zero and hides the pager.
  size_t pages =
      std::max<size_t>(1, (instantiated.size() + kCartLinesPerPage - 1) / kCartLinesPerPage);
  cartPage_ = std::min(cartPage_, pages - 1);
  for (size_t i = 0; i < instantiated.size(); ++i)
    if (instantiated[i]) instantiated[i]->SetActive(i / kCartLinesPerPage == cartPage_);
  if (cartPager) cartPager->SetActive(pages > 1);
  if (cartPageText)
    cartPageText->text = std::to_string(cartPage_ + 1) + "/" + std::to_string(pages);
}

void StorePanelShown::OnEnable() {
  if (StoreHandling::instance) StoreHandling::instance->Opened();
}

}  // namespace cs
