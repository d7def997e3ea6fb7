// The price panel's widgets: the product's icon and its four prices, the slider with minus and
// plus on either side, and OK. Each press answers through the intent reply, as the HUD's other
// buttons do.
#include "content/HudPricePanel.h"
#include "content/HudPalette.h"

#include "content/HudBuilder.h"
#include "game/GameManager.h"

namespace cs::content {

namespace {

// Opaque, so no notice behind it reads through the prices.
const Color kPanel = palette::kCard;
const Color kCard = Color::FromBytes(245, 245, 240);
const Color kStep = palette::kButton;
const Color kOk = palette::kGo;
const Color kTrack = Color::FromBytes(255, 255, 255, 60);
const Color kBadge = palette::kWarning;

// The guided run's pointer at a button: its first child, hidden until the run shows it. It stands
// above the button, or below it where the amounts above would be covered.
void AddHint(Button& button, const std::string& name, bool below = false) {
  Layout at = below ? Layout{{0.5f, 0}, {0.5f, 0}, {0, -40}, {56, 56}}
                    : Layout{{0.5f, 1}, {0.5f, 1}, {0, 40}, {56, 56}};
  auto& hint = MakeImage(name, button.transform(), at, kBadge);
  hint.raycastTarget = false;
  hint.transform().SetAsFirstSibling();
  hint.gameObject().SetActive(false);
}

// One line of the price list: its caption on the left, the amount on the right.
Ref<Text> PriceLine(Transform& panel, const std::string& name, const char* caption, float y,
                    Color amountColor = Color::white()) {
  auto& label = MakeText(name + "Caption", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {110, y}, {330, 60}},
                         caption, 36);
  label.alignment = TextAnchor::MiddleLeft;
  // The amount starts empty and is the part handed back; the caption stays fixed.
  auto& amount =
      MakeText(name, panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {320, y}, {200, 60}}, "", 40, amountColor);
  amount.alignment = TextAnchor::MiddleRight;
  amount.bold = true;
  return Ref<Text>(amount);
}

}  // namespace

void BuildPricePanel(GameManager& gm, Transform& root, IntentButton& priceButton) {
  BuildPricePanel(gm.pricing, root, priceButton);
}

void BuildPricePanel(const Ref<PricePanel>& pricing, Transform& root, IntentButton& priceButton) {
  PricePanel& p = *pricing;
  AddHint(priceButton, "priceButtonHint");
  BindIntent(priceButton, pricing, &PricePanel::ShowPricePanel);

  auto& panel =
      MakeImage("pricePanel", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {900, 600}}, kPanel);
  Transform& t = panel.transform();
  p.pricePanel = Ref<GameObject>(panel.gameObject());
  // An unseen sheet over the whole screen behind the panel's own widgets: while the price is set
  // no press beside the panel reaches the buttons that follow the aim.
  MakeImage("pricePanelShade", t, {{0, 0}, {1, 1}, {}, {8000, 8000}}, Color::clear());
  MakeText("pricePanelTitle", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250}, {800, 70}}, "Selling price",
           46)
      .bold = true;

  auto& card =
      MakeImage("iconCard", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-250, 90}, {240, 240}}, kCard);
  card.raycastTarget = false;
  auto& icon =
      MakeImage("icon", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-250, 90}, {210, 210}}, Color::white());
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  p.icon = Ref<Image>(icon);
  auto& title =
      MakeText("productTitle", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-250, -52}, {300, 40}}, "", 32);
  title.bold = true;
  title.shrinkToFit = true;
  p.productTitle = Ref<Text>(title);

  p.textCost = PriceLine(t, "textCost", "Cost", 180);
  p.textMarketPrice = PriceLine(t, "textMarketPrice", "Market price", 120);
  p.textPrice = PriceLine(t, "textPrice", "Your price", 60, Color::FromBytes(255, 220, 90));
  p.textProfit = PriceLine(t, "textProfit", "Profit", 0, Color::FromBytes(140, 230, 140));

  // The slider between minus and plus.
  MakeImage("sliderTrack", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {560, 24}}, kTrack)
      .raycastTarget = false;
  auto& slider = MakeWidget("sliderPrice", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {560, 70}})
                     .AddComponent<Slider>();
  Ref<PricePanel> owner = pricing;
  slider.onValueChanged += [owner](float) {
    if (owner) owner->UpdatePricePanelValue();
  };
  p.sliderPrice = Ref<Slider>(slider);
  auto& minus =
      MakeButton("minus", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-360, -110}, {120, 120}}, "-", kStep);
  minus.transform().GetChild(0).gameObject().GetComponent<Text>()->fontSize = 60;
  BindIntent(minus, pricing, &PricePanel::onMinusPressed);
  p.minus = Ref<Button>(minus);
  auto& plus =
      MakeButton("plus", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {360, -110}, {120, 120}}, "+", kStep);
  plus.transform().GetChild(0).gameObject().GetComponent<Text>()->fontSize = 60;
  AddHint(plus, "plusHint", true);  // the profit stands above the plus
  BindIntent(plus, pricing, &PricePanel::onPlusPressed);
  p.plus = Ref<Button>(plus);

  auto& ok =
      MakeButton("OKButton", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -225}, {280, 120}}, "OK", kOk);
  BindIntent(ok, pricing, &PricePanel::ConfermEnterPrice);
  p.OKButton = Ref<Button>(ok);

  if (GameObject* board = GameObject::Find("SignBoard"))
    p.signBoardCollider = Ref<Collider>(board->GetComponent<Collider>());
  panel.gameObject().SetActive(false);
}

}  // namespace cs::content
