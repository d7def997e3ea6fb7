/*
 * Builds the day-end button and the summary panel, and hands their widgets to DayEnd.
 * BuildDayEndHud calls three helpers, which fill DayEnd's references, bind its two buttons to
 * DayComplete and DayEndContinue, and give it functions for naming products and closing the store.
 * The button, the panel and the chart's bars start hidden, and the amounts hold only placeholder
 * text. `gm.dayEnd` must be set before the call.
 */
#include "content/HudDayEnd.h"
#include "content/HudPalette.h"

#include "content/CatalogData.h"
#include "content/HudBuilder.h"
#include "floor/InteractableObjects.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"

namespace cs::content {

namespace {

const Color kPanel = palette::kCard;  // opaque: the summary reads on its own
const Color kButton = palette::kButton;
const Color kBadge = palette::kWarning;
const Color kMuted = Color::FromBytes(190, 200, 210);
const Color kChartBack = Color::FromBytes(20, 28, 38, 255);

constexpr float kChartWidth = 640;
constexpr float kChartHeight = 300;
constexpr float kBarGap = 8;

void BuildButton(Transform& topBar, float x, UIManager& ui, DayEnd& d) {
  auto& button = MakeButton("dayEndButton", topBar, {{0, 0.5f}, {0, 0.5f}, {x, 0}, {170, 120}},
                            "End day", kButton);
  // Bound through a Ref to the DayEnd, together with the method to run on it.
  BindIntent(button, Ref<DayEnd>(d), &DayEnd::DayComplete);
  // Its first child is the pointer at it, shown the first time the button comes up.
  auto& pointer = MakeImage("dayEndPointer", button.transform(),
                            {{0.5f, 0}, {0.5f, 0}, {0, -45}, {60, 60}}, kBadge);
  // MakeButton has already added the label, so the pointer must be moved in front of it to become
  // the first child.
  pointer.transform().SetAsFirstSibling();
  pointer.gameObject().SetActive(false);
  ui.upperButtons.emplace_back(button);
  button.gameObject().SetActive(false);
  d.dayEndButton = Ref<GameObject>(button.gameObject());
}

// One line of the summary: what it is on the left, the amount (the field's own text) on the right.
Ref<Text> SummaryLine(Transform& panel, int row, const char* caption, const char* field) {
  // Rows are 78 units apart, counted down from 250 above the panel's middle: row 0 is at 250 and
  // row 4 at -62.
  float y = 250 - 78 * static_cast<float>(row);
  auto& label = MakeText(std::string(field) + "Caption", panel,
                         {{0, 0.5f}, {0, 0.5f}, {260, y}, {420, 70}}, caption, 38, kMuted);
  label.alignment = TextAnchor::MiddleLeft;
  auto& value = MakeText(field, panel, {{0, 0.5f}, {0, 0.5f}, {600, y}, {240, 70}}, "0", 44);
  value.alignment = TextAnchor::MiddleRight;
  return Ref<Text>(value);
}

// The plot area is 300 high and starts 50 above the backing's bottom. The backing is 410 high,
// which leaves room for the day labels under the area and the title over it.
void BuildChart(Transform& panel, DayEnd& d) {
  auto& back = MakeImage("dayChart", panel,
                         {{1, 0.5f}, {1, 0.5f}, {-400, 70}, {kChartWidth + 40, kChartHeight + 110}},
                         kChartBack);
  MakeText("dayChartTitle", back.transform(), {{0, 1}, {1, 1}, {0, -28}, {0, 50}},
           "Profit of the last days", 30, kMuted);
  auto& area = MakeWidget("dayChartArea", back.transform(),
                          {{0.5f, 0}, {0.5f, 0}, {0, 50}, {kChartWidth, kChartHeight}, {0.5f, 0}});
  auto& zero = MakeImage("chartZero", area.transform(),
                         {{0, 0}, {1, 0}, {0, 0}, {0, 2}, {0.5f, 0.5f}}, kMuted);
  // DayEnd receives the zero line and the plot height as well as the bars, so it can place them
  // without knowing this layout.
  d.chartZero = Ref<RectTransform>(zero.GetComponent<RectTransform>());
  d.chartHeight = kChartHeight;
  // Each day gets an equal share of the width. With 8 days, for example, a slot would be 80 wide,
  // the first bar centred at 40 and each bar 72 wide after the gap.
  float slot = kChartWidth / static_cast<float>(DayEnd::kChartDays);
  for (size_t i = 0; i < DayEnd::kChartDays; ++i) {
    float x = slot * (static_cast<float>(i) + 0.5f);
    std::string n = std::to_string(i + 1);
    // The pivot is at the bar's bottom and its height starts at 0, so a height given later makes
    // it grow upwards from the area's lower edge.
    auto& bar = MakeImage("dayBar" + n, area.transform(),
                          {{0, 0}, {0, 0}, {x, 0}, {slot - kBarGap, 0}, {0.5f, 0}}, kMuted);
    bar.raycastTarget = false;
    auto& day = MakeText("dayBarDay" + n, area.transform(), {{0, 0}, {0, 0}, {x, -26}, {slot, 34}},
                         "", 22, kMuted);
    bar.gameObject().SetActive(false);
    day.gameObject().SetActive(false);
    // Bars are added from left to right, so the index in chartBars is also the slot's position,
    // and each bar stays paired with its own label.
    d.chartBars.push_back({Ref<Image>(bar), Ref<Text>(day)});
  }
}

void BuildPanel(Transform& root, DayEnd& d) {
  auto& panel =
      MakeImage("dayEndPanel", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {1500, 820}}, kPanel);
  Transform& t = panel.transform();
  MakeText("dayEndTitle", t, {{0, 1}, {1, 1}, {0, -70}, {0, 100}}, "The day is over", 60);
  d.amountSpend = SummaryLine(t, 0, "Spent today", "amountSpend");
  d.productSelling = SummaryLine(t, 1, "Taken today", "productSelling");
  d.profit = SummaryLine(t, 2, "Profit", "profit");
  d.loss = SummaryLine(t, 3, "Loss", "loss");
  d.amountRemaining = SummaryLine(t, 4, "Money now", "amountRemaining");
  BuildChart(t, d);
  d.topRefusal =
      Ref<Text>(MakeText("topRefusal", t, {{0, 0}, {1, 0}, {0, 200}, {-120, 60}}, "", 34, kMuted));
  // Turns a product's key into the catalog's display name, so DayEnd needs no access to the
  // catalog.
  d.productLabel = [](const std::string& product) { return GameCatalog().DisplayName(product); };
  auto& next = MakeButton("DayEndContinue", t, {{0.5f, 0}, {0.5f, 0}, {0, 95}, {340, 100}},
                          "Next day", kButton);
  BindIntent(next, Ref<DayEnd>(d), &DayEnd::DayEndContinue);
  panel.gameObject().SetActive(false);
  d.dayEndPanel = Ref<GameObject>(panel.gameObject());
}

// The store's sign board: ending the day closes the store the way the board does.
void WireSignBoard(DayEnd& d) {
  // The board is looked up by name, so it must be in the scene before the HUD is built. Without
  // it, or without its component, closeTheStore is left as it was.
  GameObject* board = GameObject::Find("SignBoard");
  auto* item = board ? board->GetComponent<InteractableObjects>() : nullptr;
  if (!item) return;
  // The board is held by a Ref and tested at each call, so a board removed later turns the call
  // into a no-op.
  d.closeTheStore = [sign = Ref<InteractableObjects>(*item)] {
    if (sign) sign->CloseTheStore();
  };
}

}  // namespace

// The order of these three calls is free: each writes different fields of DayEnd and reads none
// that the others set.
void BuildDayEndHud(Transform& root, Transform& topBar, float x, UIManager& ui, GameManager& gm) {
  DayEnd& d = *gm.dayEnd;
  BuildButton(topBar, x, ui, d);
  BuildPanel(root, d);
  WireSignBoard(d);
}

}  // namespace cs::content
