#pragma once
// The price panel: the player sets the selling price of the product on the shelf in front of them,
// by the slider or by plus and minus steps, each change stored at once in the price book. OK tells
// every shelf tag to follow and closes the panel. It also answers the customers' two questions
// about a product they hold: its market price and the price the store asks.
//
// The panel keeps its own copy of the product it was opened for: the aim replaces the HUD's
// remembered product whenever it rests on another stocked level, but the panel edits the same
// product until it closes. Opening only shows the price; nothing is stored until the player
// changes it.
#include <cstdint>
#include <string>

#include "core/Outcome.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class PriceBook;
class ProductLIst;
class RunState;

class PricePanel : public Component {
 public:
  // One press of plus or minus, in cents.
  static constexpr int kStepCents = 2;
  // No price goes below one cent, whatever the slider's range.
  static constexpr int kLowestCents = 1;
  // The slider reaches from one cent to this many times the product's market price.
  static constexpr int kSliderTopOverMarket = 3;
  // The product the guided run prices, whatever shelf the player stands at.
  static constexpr const char* kTutorialProduct = "Hulk_Head";

  Ref<GameObject> pricePanel;
  Ref<Image> icon;
  Ref<Text> productTitle;  // the product's display name, under its icon
  Ref<Slider> sliderPrice;
  Ref<Button> plus;  // its first child is the guided run's pointer at it
  Ref<Button> minus;
  Ref<Button> OKButton;
  Ref<Text> textCost;
  Ref<Text> textPrice;
  Ref<Text> textMarketPrice;
  Ref<Text> textProfit;
  // The sign board takes the player only once the guided run's price is confirmed.
  Ref<Collider> signBoardCollider;
  // The prices it edits, and the run, whose guided part only lets the price go up.
  Ref<PriceBook> prices;
  Ref<RunState> run;

  // The price button: opens the panel for the product the HUD remembers (the guided run's
  // product in the tutorial). Refused when there is none, or it is not in the catalog.
  Outcome ShowPricePanel();
  // The slider moved: its value, to the cent, becomes the selling price.
  void UpdatePricePanelValue();
  // One step up or down, within the slider's range; refused at its end.
  Outcome onPlusPressed();
  Outcome onMinusPressed();
  // OK: every shelf tag follows the new price, then the panel closes.
  Outcome ConfermEnterPrice();
  void HidePricePanel();

  // The customers' questions about a product object they hold, by its product name.
  static float GetMarketePrice(const GameObject& product);
  static float GetMarkedPrice(const GameObject& product);

  bool isOpen() const { return !product_.empty(); }
  // The product being priced; empty while the panel is closed.
  const std::string& editedProduct() const { return product_; }

 private:
  ProductLIst* Catalog() const;
  bool Tutorial() const;
  // The price range in cents the steps and the slider keep to.
  int64_t LowestCents() const;
  int64_t HighestCents() const;
  void StoreCents(int64_t cents);
  // Fills the labels for the stored price of the edited product.
  void ShowPrices();
  void SetUsable(bool plusUsable, bool minusUsable, bool sliderUsable, bool okUsable);
  Outcome Step(int cents);

  std::string product_;
};

}  // namespace cs
