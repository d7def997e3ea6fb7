/*
 * Builds the desk's change panel and card panel, the running total, the scan hint and the leave
 * button's action. BuildCheckoutHud passes one desk reference to both panel builders; each creates
 * a hidden panel, fills it with amount rows and buttons, and stores references to the widgets in
 * the desk's CheckoutHud. A press travels the other way, from the button through its bound intent
 * to a CheckoutDesk method. No sums are worked out here. The desk must exist before the build,
 * because its hud is written to at once.
 */
#include "content/HudCheckout.h"

#include <array>
#include <string>

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "floor/PlayerInteract.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"

namespace cs::content {

namespace {

// The notes and coins the change is counted from. Button 0 is the half: the guided run's
// change of 1.50 is three presses of it.
constexpr std::array kDenominations = {0.50f, 0.01f, 0.05f, 0.10f,  0.25f,
                                       1.00f, 2.00f, 5.00f, 10.00f, 20.00f};
constexpr float kPanelWidth = 760;
const Color kNote = Color::FromBytes(150, 215, 150);
const Color kCoin = Color::FromBytes(225, 200, 140);
const Color kKey = Color::FromBytes(235, 235, 240);

// Whole amounts print without decimals, so 5.00 gives "5"; a fraction above 1 would be cut off,
// and 1.50 would read "1".
std::string Label(float amount) {
  if (amount >= 1) return std::to_string(static_cast<int>(amount));
  // Adding 0.5 before the cast rounds to the nearest cent, as a float product may land just under
  // the whole number. For 0.05 the sum is about 5.5, which is cut to 5.
  std::string cents = std::to_string(static_cast<int>(amount * 100 + 0.5f));
  // A single digit needs the extra zero: 5 cents becomes "0.05", while 50 becomes "0.50".
  return "0." + std::string(cents.size() < 2 ? "0" : "") + cents;
}

// From the panel's top: a label on the left, its amount on the right.
Text& AmountRow(Transform& panel, const std::string& name, const std::string& label, float y) {
  // The caption takes the suffixed name, which leaves the plain field name to the amount itself.
  MakeText(name + "Label", panel, {{0, 1}, {0, 1}, {40, y}, {300, 60}, {0, 0.5f}}, label, 38)
      .alignment = TextAnchor::MiddleLeft;
  // Anchor and pivot are both on the right edge, so the amount ends 40 units inside the panel
  // whatever its length. The caller stores the returned text in the hud to update it later.
  Text& value =
      MakeText(name, panel, {{1, 1}, {1, 1}, {-40, y}, {300, 60}, {1, 0.5f}}, "0.00$", 42);
  value.alignment = TextAnchor::MiddleRight;
  value.bold = true;
  return value;
}

// The title on the left of the panel's top, the way the customer pays on the right.
GameObject& Panel(const std::string& name, Transform& root, float height, const std::string& title,
                  const std::string& method, Ref<GameObject>& marker, Ref<Text>& refusal) {
  // The pivot sits on the right edge at mid-height, so a taller panel grows equally up and down
  // and keeps its 30 unit margin.
  auto& panel =
      MakeImage(name, root, {{1, 0.5f}, {1, 0.5f}, {-30, -40}, {kPanelWidth, height}, {1, 0.5f}},
                palette::kCard);
  Text& heading =
      MakeText(name + "Title", panel.transform(), {{0, 1}, {0, 1}, {40, -50}, {440, 70}, {0, 0.5f}},
               title, 46, palette::kButton);
  heading.bold = true;
  heading.alignment = TextAnchor::MiddleLeft;
  auto& badge = MakeImage(name + "Method", panel.transform(),
                          {{1, 1}, {1, 1}, {-30, -28}, {130, 44}, {1, 1}}, palette::kWarning);
  MakeText(name + "MethodText", badge.transform(), {{0, 0}, {1, 1}, {}, {}}, method, 26);
  // The badge and the refusal text go back through the reference parameters, so each panel fills
  // its own pair of hud fields: cashierCash and changeRefusal, or cashierCard and cardRefusal.
  marker = Ref<GameObject>(badge.gameObject());
  // Under the title: why the last confirmation was refused, while the customer grins.
  Text& why = MakeText(name + "Refusal", panel.transform(), {{0, 1}, {1, 1}, {0, -100}, {-80, 40}},
                       "", 30, palette::kWarning);
  why.bold = true;
  why.shrinkToFit = true;
  refusal = Ref<Text>(why);
  // Hiding the panel also hides the children built into it later, so the builders can go on adding
  // rows and keys without any of them showing.
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

// Shared by the keys of both panels. `act` takes the desk and returns the outcome of the press;
// `at` is the button's top left corner, measured from the panel's top left, so y values are
// negative.
template <class Act>
Button& PanelButton(const Ref<CheckoutDesk>& desk, const std::string& name, Transform& panel,
                    Vector2 at, Vector2 size, const std::string& label, Color color, Act act) {
  auto& b = MakeButton(name, panel, {{0, 1}, {0, 1}, at, size, {0, 1}}, label, color);
  // The desk reference and the action are captured by value, since the handler outlives this call.
  // The reference is tested at each press, and a desk that is gone gives no outcome instead of a
  // call through null.
  BindIntent(b, [desk, act]() -> std::optional<Outcome> {
    if (!desk) return std::nullopt;
    return act(*desk);
  });
  return b;
}

void BuildChangePanel(Transform& root, UIManager& ui, const Ref<CheckoutDesk>& desk) {
  CheckoutHud& hud = desk->hud;
  GameObject& panel = Panel("_cashierChange", root, 820, "Give the change", "CASH", hud.cashierCash,
                            hud.changeRefusal);
  Transform& p = panel.transform();
  // The hud and the UIManager hold references to the same panel object, so hiding it through one
  // hides it for the other.
  hud.changePanel = ui._cashierChange = Ref<GameObject>(panel);
  hud.textReceivedMoeny = Ref<Text>(AmountRow(p, "textReceivedMoeny", "Received", -160));
  hud.textTotalMoeny = Ref<Text>(AmountRow(p, "textTotalMoeny", "Total", -225));
  hud.textChangeMoeny = Ref<Text>(AmountRow(p, "textChangeMoeny", "Change owed", -290));
  hud.textGiveMoeny = Ref<Text>(AmountRow(p, "textGiveMoeny", "Given", -355));
  // Coins on the first rows, notes below, five to a row.
  constexpr float kSize = 120, kGap = 10, kLeft = 45, kTop = -410;
  // Index 7 (the 5.00 note) falls in column 2 of row 1, so its corner is at x = 45 + 2 * 130 = 305
  // and y = -410 - 130 = -540.
  for (size_t i = 0; i < kDenominations.size(); ++i) {
    float value = kDenominations[i];
    Vector2 at{kLeft + static_cast<float>(i % 5) * (kSize + kGap),
               kTop - static_cast<float>(i / 5) * (kSize + kGap)};
    // `value` is copied into the handler; a reference would dangle once the loop moves on.
    auto& b = PanelButton(desk, "give" + std::to_string(i), p, at, {kSize, kSize}, Label(value),
                          value >= 1 ? kNote : kCoin,
                          [value](CheckoutDesk& d) { return d.SetGive(value); });
    // These two lists run in parallel: the button at an index gives the amount at the same index.
    // Add to both or to neither, and in the same order.
    hud._cashReceivingButtons.emplace_back(b);
    hud.denominations.push_back(value);
    if (i == 0) {
      // In the coin's corner: above it stands the amount given.
      auto& hint = MakeImage("give0Hint", b.transform(), {{1, 1}, {1, 1}, {-18, -18}, {36, 36}},
                             palette::kWarning);
      hint.gameObject().SetActive(false);
      hud.giveHint = Ref<GameObject>(hint.gameObject());
    }
  }
  // Below the two rows of money: -410 - 260 - 20 = -690. The 120 high buttons end at -810, just
  // inside the 820 high panel, so a third row would need a taller panel.
  constexpr float kActions = kTop - 2 * (kSize + kGap) - 20, kActionW = 215;
  PanelButton(desk, "changeDelete", p, {kLeft, kActions}, {kActionW, kSize}, "Delete", kKey,
              [](CheckoutDesk& d) { return d.DeleteOne(); });
  PanelButton(desk, "changeClear", p, {kLeft + kActionW + 12, kActions}, {kActionW, kSize}, "Clear",
              kKey, [](CheckoutDesk& d) { return d.ResetChange(); });
  PanelButton(desk, "changeConfirm", p, {kLeft + 2 * (kActionW + 12), kActions}, {kActionW, kSize},
              "OK", palette::kGo, [](CheckoutDesk& d) { return d.ConfermChange(); });
}

// Follows the change panel's pattern, but the keys send text instead of amounts: digits and the
// point go to AddNumber as strings, and the entry is shown in textCardTotal.
void BuildCardPanel(Transform& root, UIManager& ui, const Ref<CheckoutDesk>& desk) {
  CheckoutHud& hud = desk->hud;
  GameObject& panel =
      Panel("_cashierCard", root, 880, "Type the total", "CARD", hud.cashierCard, hud.cardRefusal);
  Transform& p = panel.transform();
  hud.cardPanel = ui._cashierCard = Ref<GameObject>(panel);
  hud.textTotalCashierCard = Ref<Text>(AmountRow(p, "textTotalCashierCard", "Total", -160));
  auto& display = MakeImage("cardDisplay", p, {{0.5f, 1}, {0.5f, 1}, {0, -245}, {600, 80}},
                            Color::FromBytes(15, 20, 28, 255));
  // The display starts empty, unlike the amount rows, which start at "0.00$".
  hud.textCardTotal = Ref<Text>(
      MakeText("textCardTotal", display.transform(), {{0, 0}, {1, 1}, {-20, 0}, {-30, 0}}, "", 48));
  hud.textCardTotal->alignment = TextAnchor::MiddleRight;
  // A telephone keypad: 1 2 3 on top, the point, 0 and delete at the bottom; clear and a tall OK
  // beside it, every key a thumb's size.
  constexpr float kW = 150, kH = 120, kGap = 10, kLeft = 65, kTop = -310;
  // Turns a column and row into a key's top left corner. Column 3, row 1 gives x = 65 + 3 * 160 =
  // 545 and y = -310 - 130 = -440.
  auto at = [&](int col, int row) {
    return Vector2{kLeft + static_cast<float>(col) * (kW + kGap),
                   kTop - static_cast<float>(row) * (kH + kGap)};
  };
  // Counting from d - 1 fills the rows left to right: 5 gives column 1, row 1, and 7 gives column
  // 0, row 2.
  for (int d = 1; d <= 9; ++d) {
    std::string key = std::to_string(d);
    // The key's text is captured by value because the loop's string is gone before the first
    // press. The lambda's own `desk` is the live CheckoutDesk and hides the outer reference of
    // that name.
    PanelButton(desk, "key" + key, p, at((d - 1) % 3, (d - 1) / 3), {kW, kH}, key, kKey,
                [key](CheckoutDesk& desk) { return desk.AddNumber(key); });
  }
  PanelButton(desk, "keyDot", p, at(0, 3), {kW, kH}, ".", kKey,
              [](CheckoutDesk& d) { return d.AddNumber("."); });
  PanelButton(desk, "key0", p, at(1, 3), {kW, kH}, "0", kKey,
              [](CheckoutDesk& d) { return d.AddNumber("0"); });
  PanelButton(desk, "keyDelete", p, at(2, 3), {kW, kH}, "Del", kKey,
              [](CheckoutDesk& d) { return d.DeleteOneNumber(); });
  PanelButton(desk, "keyClear", p, at(3, 0), {kW, kH}, "Clear", kKey,
              [](CheckoutDesk& d) { return d.ResetCardTotal(); });
  // Spans rows 1 to 3: three keys and the two gaps between them, 3 * 120 + 2 * 10 = 380 units, so
  // its lower edge lines up with the bottom row.
  PanelButton(desk, "cardConfirm", p, at(3, 1), {kW, 3 * kH + 2 * kGap}, "OK", palette::kGo,
              [](CheckoutDesk& d) { return d.ConfermCard(); });
}

}  // namespace

// Called with the desk already set in `gm`, while the leave button may be absent. If it is to get
// its action, `ui._leaveButton` must be filled before this call.
void BuildCheckoutHud(Transform& root, UIManager& ui, GameManager& gm) {
  CheckoutHud& hud = gm.checkoutDesk->hud;
  BuildChangePanel(root, ui, gm.checkoutDesk);
  BuildCardPanel(root, ui, gm.checkoutDesk);
  auto& total =
      MakeImage("deskTotal", root, {{0.5f, 0}, {0.5f, 0}, {0, 110}, {420, 90}}, palette::kPanel);
  hud.textDeskTotal = Ref<Text>(
      MakeText("textDeskTotal", total.transform(), {{0, 0}, {1, 1}, {}, {}}, "Total 0.00$", 46));
  hud.textDeskTotal->bold = true;
  hud.deskTotal = Ref<GameObject>(total.gameObject());
  total.gameObject().SetActive(false);
  auto& scan =
      MakeImage("deskScanHint", root, {{0.5f, 0}, {0.5f, 0}, {0, 215}, {640, 70}}, palette::kCard);
  // The hint lies over the desk view, so it must not catch the taps it asks for on the products
  // behind it.
  scan.raycastTarget = false;
  MakeText("deskScanHintText", scan.transform(), {{0, 0}, {1, 1}, {}, {-20, 0}},
           "tap a product to scan it", 36, palette::kButton);
  hud.scanHint = Ref<GameObject>(scan.gameObject());
  scan.gameObject().SetActive(false);
  if (ui._leaveButton) {
    // The guided run points at the leave button once the customers are dealt with: its child 0.
    auto& pointer = MakeImage("leaveHint", ui._leaveButton->transform(),
                              {{0.5f, 1}, {0.5f, 1}, {0, 30}, {50, 50}}, palette::kWarning);
    // The button already has its label as a child, so the pointer has to be moved to the front to
    // be child 0.
    pointer.transform().SetAsFirstSibling();
    pointer.gameObject().SetActive(false);
  }
  // Both the button and its IntentButton component are optional; without either, no action is
  // bound.
  if (auto* leave = ui._leaveButton ? ui._leaveButton->GetComponent<IntentButton>() : nullptr)
    BindIntent(*leave, []() -> std::optional<Outcome> {
      // The player is looked up at each press, so the HUD can be built before the player exists.
      if (!PlayerInteract::instance) return std::nullopt;
      return PlayerInteract::instance->UnFocusCam();
    });
}

}  // namespace cs::content
