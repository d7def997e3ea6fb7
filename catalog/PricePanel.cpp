/*
 * Lets the player change one product's selling price in whole cents, with the catalog as the only
 * place the price lives. Opening fixes the product name in product_, and that name being non-empty
 * is what marks the panel as open. The slider and the two step buttons each work out a target in
 * cents, store it through StoreCents, and then refill the labels by reading the catalog back.
 * Confirming stores nothing further: it raises UpdatePrice and closes. In the guided run the
 * controls are unlocked one at a time, first plus, then OK.
 */
#include "catalog/PricePanel.h"

#include <algorithm>
#include <limits>

#include "catalog/PriceBook.h"
#include "catalog/ProductLIst.h"
#include "catalog/ProductName.h"
#include "core/Money.h"
#include "core/RunState.h"
#include "core/SoundManager.h"
#include "hud/UIManager.h"
#include "platform/text/Format.h"

namespace cs {

namespace {

void ButtonClickSound() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
}

// A button's first child is the guided run's pointer at it.
void SetHint(Transform* button, bool shown) {
  if (button && button->childCount() > 0) button->GetChild(0).gameObject().SetActive(shown);
}

void Show(Ref<Text>& label, int64_t cents) {
  if (label) label->text = FormatMoney(static_cast<double>(cents) / 100.0);
}

// Goes back from whole cents to the float that the slider and catalog hold, rounded so that
// converting it to cents again gives the same count.
float Price(int64_t cents) {
  return money::ToCents(static_cast<double>(cents) / 100.0);
}

}  // namespace

ProductLIst* PricePanel::Catalog() const {
  return prices ? prices->productList : nullptr;
}

// Asked afresh on each call, so the rules follow the flag if it changes while the panel is open. A
// panel with no run set counts as not guided.
bool PricePanel::Tutorial() const {
  return run && run->isTutorial;
}

Outcome PricePanel::ShowPricePanel() {
  if (isOpen()) return Refused("the price panel is open");
  ProductLIst* catalog = Catalog();
  UIManager* ui = UIManager::instance.get();
  bool tutorial = Tutorial();
  // The HUD's product is an object's name; the catalog knows it without a copy's suffix.
  std::string name = tutorial ? kTutorialProduct : ui ? CleanProductName(ui->productName) : "";
  if (name.empty()) return Refused("no shelf product is chosen");
  if (!catalog || !catalog->Find(name)) return Refused("'" + name + "' is not in the catalog");
  // Set only after every check has passed, because a non-empty name already means open; a refused
  // opening leaves the panel closed.
  product_ = name;

  if (pricePanel) pricePanel->SetActive(true);
  if (tutorial) {
    // The guided run only lets the price go up to the market price, by plus, then OK.
    SetHint(ui && ui->priceButton ? &ui->priceButton->transform() : nullptr, false);
    SetHint(plus ? &plus->transform() : nullptr, true);
    SetUsable(true, false, false, false);
  } else {
    SetUsable(true, true, true, true);
  }
  if (sliderPrice) {
    // Set without the change notice: looking at a price must not store it, nor pull a price
    // beyond the slider's ends into its range.
    int64_t top = kSliderTopOverMarket * money::Cents(catalog->GetProductMarketPrice(name));
    sliderPrice->minValue = Price(kLowestCents);
    // For a market price of 2.50 the top is 3 * 250 = 750 cents, so 7.50. A market price of 0
    // would give a top of 0, below the minimum, so the range is kept at least one step wide: 1 to
    // 3 cents.
    sliderPrice->maxValue = Price(std::max<int64_t>(top, kLowestCents + kStepCents));
    sliderPrice->SetValueWithoutNotify(catalog->GetProductPickedPrice(name));
  }
  if (icon) icon->sprite = catalog->GetProductSprite(name);
  if (productTitle) productTitle->text = catalog->DisplayName(name);
  ButtonClickSound();
  ShowPrices();
  if (ui) ui->DisableController();
  return Outcome::Done();
}

void PricePanel::UpdatePricePanelValue() {
  if (!isOpen() || !sliderPrice) return;
  // Rounding to cents comes before the clamp, so the stored value is a whole cent inside the
  // range. The slider is then moved to that same value without raising its change notice again.
  int64_t cents = std::clamp(money::Cents(sliderPrice->value()), LowestCents(), HighestCents());
  StoreCents(cents);
  sliderPrice->SetValueWithoutNotify(Price(cents));
  ShowPrices();
  if (!Tutorial() && OKButton) OKButton->interactable = true;
}

Outcome PricePanel::onPlusPressed() {
  return Step(kStepCents);
}

Outcome PricePanel::onMinusPressed() {
  return Step(-kStepCents);
}

// Refusals come before the sound and the store, so a refused press changes nothing. Steps are cut
// at the ends: from 2 cents, minus gives 0 and is raised to 1; from 749 with a top of 750, plus
// gives 751 and is lowered to 750.
Outcome PricePanel::Step(int delta) {
  if (!isOpen()) return Refused("the price panel is not open");
  ProductLIst* catalog = Catalog();
  if (!catalog) return Refused("'" + product_ + "' is not in the catalog");
  int64_t now = money::Cents(catalog->GetProductPickedPrice(product_));
  int64_t target = 0;
  bool tutorialRaise = delta > 0 && Tutorial() && product_ == kTutorialProduct;
  // The guided raise ignores the step size and the slider's range: at 1.00 with a market price of
  // 2.50, one press stores 2.50. It also goes through when the price is already there, so OK is
  // always reached.
  if (tutorialRaise) {
    target = money::Cents(catalog->GetProductMarketPrice(product_));
  } else if (delta > 0) {
    if (now >= HighestCents()) return Refused("the price is at the top of the slider");
    target = std::clamp(now + delta, LowestCents(), HighestCents());
  } else {
    if (now <= LowestCents()) return Refused("the price is at its lowest");
    target = std::max(now + delta, LowestCents());
  }

  ButtonClickSound();
  if (delta > 0) SetHint(plus ? &plus->transform() : nullptr, false);
  // Must come before ShowPrices, which reads the price from the catalog and not from target.
  StoreCents(target);
  if (sliderPrice) sliderPrice->SetValueWithoutNotify(Price(target));
  if (tutorialRaise)
    SetUsable(false, false, false, true);
  else if (delta > 0)
    SetUsable(true, true, true, OKButton && OKButton->interactable);
  ShowPrices();
  return Outcome::Done();
}

Outcome PricePanel::ConfermEnterPrice() {
  if (!isOpen()) return Refused("the price panel is not open");
  // The new price is already in the catalog here, so listeners that look it up get the current
  // one.
  if (prices) prices->UpdatePrice.Invoke();
  ButtonClickSound();
  if (Tutorial()) {
    if (signBoardCollider) signBoardCollider->SetEnabled(true);
    if (UIManager* ui = UIManager::instance.get()) {
      ui->ShowInformation();
      ui->InformationDetail("open the shop");
    }
  }
  HidePricePanel();
  return Outcome::Done();
}

void PricePanel::HidePricePanel() {
  if (UIManager* ui = UIManager::instance.get()) {
    ui->EnableController();
    // Forgetting the HUD's product means that, outside the guided run, the panel cannot reopen
    // until another product has been remembered.
    ui->productName.clear();
  }
  if (pricePanel) pricePanel->SetActive(false);
  product_.clear();
}

// Customers have no panel at hand, so this goes through the scene's price book. The name is
// cleaned first because lookups are exact: "Hulk_Head(Clone)" would read as unknown and give 0.
float PricePanel::GetMarketePrice(const GameObject& product) {
  const ProductLIst* catalog = PriceBook::Catalog();
  return catalog ? catalog->GetProductMarketPrice(CleanProductName(product.name())) : 0.f;
}

float PricePanel::GetMarkedPrice(const GameObject& product) {
  const ProductLIst* catalog = PriceBook::Catalog();
  return catalog ? catalog->GetProductPickedPrice(CleanProductName(product.name())) : 0.f;
}

int64_t PricePanel::LowestCents() const {
  int64_t sliderLow = sliderPrice ? money::Cents(sliderPrice->minValue) : 0;
  return std::max<int64_t>(kLowestCents, sliderLow);
}

// Never below LowestCents, since std::clamp needs its bounds in order. Without a slider the limit
// is the largest 32-bit number of cents.
int64_t PricePanel::HighestCents() const {
  return sliderPrice ? std::max(LowestCents(), money::Cents(sliderPrice->maxValue))
                     : std::numeric_limits<int32_t>::max();
}

void PricePanel::StoreCents(int64_t cents) {
  if (ProductLIst* catalog = Catalog()) catalog->SaveProProductPickedPrice(product_, Price(cents));
}

void PricePanel::ShowPrices() {
  const ProductLIst* catalog = Catalog();
  if (!catalog) return;
  int64_t price = money::Cents(catalog->GetProductPickedPrice(product_));
  int64_t cost = money::Cents(catalog->GetProductOriginalPrice(product_));
  Show(textPrice, price);
  Show(textCost, cost);
  Show(textMarketPrice, money::Cents(catalog->GetProductMarketPrice(product_)));
  // Negative when selling below cost: a price of 150 cents against a cost of 200 shows a profit of
  // -0.50.
  Show(textProfit, price - cost);
}

void PricePanel::SetUsable(bool plusUsable, bool minusUsable, bool sliderUsable, bool okUsable) {
  if (plus) plus->interactable = plusUsable;
  if (minus) minus->interactable = minusUsable;
  if (sliderPrice) sliderPrice->interactable = sliderUsable;
  if (OKButton) OKButton->interactable = okUsable;
}

}  // namespace cs
