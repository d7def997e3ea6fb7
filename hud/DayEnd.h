#pragma once
// The day's end: at night, once nobody waits at the checkout, the day-end button appears; ending
// the day closes the store and opens the summary of what was spent and taken, with a chart of the
// recent days' profit; continuing starts the next day at 07:00 and, until the player has rated the
// game, asks for stars.
//
// One day end at a time: the button is gone while the summary is open, ending again does nothing
// until continue, and continue acts once. What is spent or taken while the summary is open (a
// shopper who still held products and pays, an order) counts for the new day: continue takes
// away what the summary showed rather than zeroing the day's amounts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CheckoutQueue.h"
#include "core/DayCustomers.h"
#include "core/DayHistory.h"
#include "core/Outcome.h"
#include "core/ProductLabel.h"
#include "core/SkyCycle.h"
#include "core/StoreClock.h"
#include "hud/DoubleSpeed.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs {

class DayEnd : public Component {
 public:
  static constexpr const char* kNightMessage = "end your day! no customer will come at night";
  static constexpr const char* kCustomerWaiting =
      "you cannot end day until any customer in the shop";
  static constexpr const char* kNewDayMessage = "open the store";
  static constexpr size_t kChartDays = 14;

  Ref<StoreClock> storeClock;
  Ref<SkyCycle> sky;
  Ref<DayHistory> history;
  Ref<DoubleSpeed> doubleSpeed;
  // Who waits at the checkout (nobody without a queue), and the day's shoppers' counts (nobody
  // served without customers).
  Ref<CheckoutQueue> queue;
  Ref<DayCustomers> customers;
  // Closing the store as the sign board does it; the scene wires the board's CloseTheStore.
  std::function<void()> closeTheStore;

  Ref<GameObject> dayEndButton;  // its child 0 points at it the first time it is shown
  Ref<GameObject> dayEndPanel;
  Ref<Text> amountSpend, productSelling, profit, loss, amountRemaining;
  Ref<Text> topRefusal;  // the day's most frequent reason a product stayed on the shelf

  // The profit chart: one bar per day, oldest on the left, growing up from the zero line for a
  // profit and down for a loss; each with its day number under the chart.
  struct ChartBar {
    Ref<Image> bar;
    Ref<Text> label;
  };
  std::vector<ChartBar> chartBars;
  Ref<RectTransform> chartZero;  // the zero line
  float chartHeight = 300;       // canvas units between the lowest and the highest bar end

  // At night, once a frame after the sky: shows the button while nobody waits at the checkout.
  void Step();
  bool pending() const { return pending_; }

  void ActiveDayEndButton();
  void DeactivateDayEndButton();
  void EnableDaycomplete();
  void AmountSpend(const std::string& text) { Show(amountSpend, text); }
  void ProductsSelling(const std::string& text) { Show(productSelling, text); }
  void Profit(const std::string& text) { Show(profit, text); }
  void Loss(const std::string& text) { Show(loss, text); }
  void AmountRemaining(const std::string& text) { Show(amountRemaining, text); }

  // The day-end button: closes the store and shows the summary; refused while a customer waits
  // at the checkout or the summary is already open.
  Outcome DayComplete();
  // The summary's continue: the next day at 07:00; refused when no day is ending.
  Outcome DayEndContinue();

  // An amount of cents as the summary shows it: the short general form (24.5, 100).
  static std::string AmountText(int64_t cents);
  // "Hulk_Head: 6 customers found it too expensive", or that nobody refused anything.
  // The product as a player reads it; unset, the name with spaces for its underscores.
  ProductLabeller productLabel;
  static std::string TopRefusalText(const std::vector<RefusalCount>& refusals,
                                    const ProductLabeller& label = {});

 private:
  static void Show(Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
  }
  void DrawChart(const std::vector<DayRecord>& days);
  bool NobodyWaits() const { return !queue || queue->queueLength() == 0; }
  bool pending_ = false;
  int64_t shownSpentCents_ = 0, shownSoldCents_ = 0;
};

}  // namespace cs
