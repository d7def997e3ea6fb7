#include "hud/DayEnd.h"

#include <algorithm>

#include "core/CheckoutQueue.h"
#include "core/DayAmounts.h"
#include "core/DayCustomers.h"
#include "core/Money.h"
#include "core/Pref.h"
#include "core/StoredKeys.h"
#include "hud/UIManager.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"
#include "services/MyAdsFunctions.h"

namespace cs {

namespace {

// A bar stays visible, as a sliver, on a day that made exactly nothing.
constexpr float kLeastBar = 4;
const Color kProfitBar = Color::FromBytes(90, 200, 110);
const Color kLossBar = Color::FromBytes(230, 90, 80);
const Color kEvenBar = Color::FromBytes(170, 170, 170);

void Inform(const std::string& text) {
  if (UIManager* ui = UIManager::instance.get()) {
    ui->ShowInformation();
    ui->InformationDetail(text);
  }
}

}  // namespace

std::string DayEnd::AmountText(int64_t cents) {
  return FormatGeneral(static_cast<float>(static_cast<double>(cents) / 100.0));
}

std::string DayEnd::TopRefusalText(const std::vector<RefusalCount>& refusals,
                                   const ProductLabeller& label) {
  auto top = std::max_element(refusals.begin(), refusals.end(),
                              [](auto& a, auto& b) { return a.count < b.count; });
  if (top == refusals.end() || top->count <= 0) return "Nobody left a product on the shelf today";
  return LabelOf(label, top->product) + ": " + std::to_string(top->count) +
         (top->count == 1 ? " customer " : " customers ") + std::string(TextOf(top->reason).phrase);
}

void DayEnd::Step() {
  if (!sky || sky->timeOfDay != TimeOfDayGame::night || pending_) return;
  if (!NobodyWaits()) return;
  ActiveDayEndButton();
  Inform(kNightMessage);
}

void DayEnd::ActiveDayEndButton() {
  if (!dayEndButton || dayEndButton->activeSelf()) return;
  Transform& t = dayEndButton->transform();
  bool firstTime = stored::Get(stored::kDayEndPointerShown) == 0;
  if (t.childCount() > 0) t.GetChild(0).gameObject().SetActive(firstTime);
  if (firstTime) stored::Set(stored::kDayEndPointerShown, 1);
  dayEndButton->SetActive(true);
}

void DayEnd::DeactivateDayEndButton() {
  if (dayEndButton && dayEndButton->activeSelf()) dayEndButton->SetActive(false);
}

void DayEnd::EnableDaycomplete() {
  if (dayEndPanel) dayEndPanel->SetActive(true);
}

Outcome DayEnd::DayComplete() {
  if (pending_) return Refused("the day's summary is already open");
  if (!NobodyWaits()) {
    Inform(kCustomerWaiting);
    return Refused(kCustomerWaiting);
  }
  int64_t spent = day_amounts::SpentCents();
  int64_t sold = day_amounts::TakenCents();
  if (closeTheStore) closeTheStore();
  pending_ = true;
  shownSpentCents_ = spent;
  shownSoldCents_ = sold;
  DeactivateDayEndButton();
  EnableDaycomplete();
  AmountSpend(AmountText(spent));
  ProductsSelling(AmountText(sold));
  if (sold < spent) {
    Loss(AmountText(spent - sold));
    Profit("0");
  } else {
    Profit(AmountText(sold - spent));
    Loss("0");
  }
  AmountRemaining(
      AmountText(money::Cents(Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT))));

  DayCustomers::Counts counts = customers ? customers->TakeDayCounts() : DayCustomers::Counts{};
  DayRecord today{stored::Get(stored::kDayNumber), spent, sold, counts.served,
                  std::move(counts.refusals)};
  if (history) {
    history->Record(today);
    // Kept with the settings until the next day begins, so a restart with the summary open
    // ends the same day again, not a new one.
    history->MarkPending();
    today = history->days.back();
    DrawChart(history->Last(kChartDays));
  } else {
    DrawChart({today});
  }
  Show(topRefusal, TopRefusalText(today.refusals, productLabel));

  if (MyAdsFunctions* ads = MyAdsFunctions::instance.get()) ads->ShowInterstitialAd();
  if (UIManager* ui = UIManager::instance.get()) ui->HideInformation();
  return Outcome::Done();
}

Outcome DayEnd::DayEndContinue() {
  if (!pending_) return Refused("no day is ending");
  pending_ = false;
  if (storeClock) storeClock->SetClock(StoreClock::kOpeningHour, storeClock->clockTimer);
  StoreClock::CountNextDay();
  if (storeClock) storeClock->ShowDayNumber();
  DeactivateDayEndButton();
  if (dayEndPanel) dayEndPanel->SetActive(false);
  day_amounts::TakeAwayShown(shownSpentCents_, shownSoldCents_);
  if (doubleSpeed) doubleSpeed->TimeEnabler();
  Inform(kNewDayMessage);
  // The new day starts as one step: its number, the emptied amounts and the ended day's record
  // (pending, in the same commit) reach the disk first, then the clock's 07:00, then the history
  // file takes the record. A kill between two finds the new day with the ended one recorded
  // (settled at the next start), never the morning clock over the ended day's counters nor a
  // recorded day whose counter rolled back.
  if (history) history->MarkPending();
  SettingsStore::Flush();
  if (storeClock) storeClock->SaveData();
  if (history) history->Save();
  // A finished day is when a player knows whether they enjoy the store: ask for stars (the
  // prompt itself stays away once the player has rated).
  if (MyAdsFunctions* ads = MyAdsFunctions::instance.get()) ads->ShowStarRatePrompt();
  return Outcome::Done();
}

void DayEnd::DrawChart(const std::vector<DayRecord>& days) {
  // Starting both extremes at zero keeps the zero line inside the chart. Profits of 30.00 and
  // -10.00 give up 3000, down 1000 and range 4000; at height 300 the line sits at 75, the profit
  // bar is 225 tall and the loss bar 75.
  int64_t up = 0, down = 0;
  for (const DayRecord& d : days) {
    up = std::max(up, d.profitCents());
    down = std::max(down, -d.profitCents());
  }
  double range = static_cast<double>(up + down);
  float zero = range > 0 ? static_cast<float>(static_cast<double>(down) / range) * chartHeight : 0;
  if (chartZero) chartZero->anchoredPosition.y = zero;
  // Slots without a day are hidden, and days beyond the last slot are not drawn, so a full chart
  // needs kChartDays slots.
  for (size_t i = 0; i < chartBars.size(); ++i) {
    ChartBar& slot = chartBars[i];
    bool used = i < days.size();
    if (slot.bar) slot.bar->gameObject().SetActive(used);
    if (slot.label) slot.label->gameObject().SetActive(used);
    if (!used) continue;
    int64_t p = days[i].profitCents();
    float height =
        range > 0 ? static_cast<float>(static_cast<double>(p < 0 ? -p : p) / range) * chartHeight
                  : 0;
    height = std::max(height, kLeastBar);
    if (slot.bar) {
      auto* rect = slot.bar->GetComponent<RectTransform>();
      if (rect) {
        rect->sizeDelta.y = height;
        // The position is the bar's lower end: a loss starts its own height below the zero line
        // and reaches up to it.
        rect->anchoredPosition.y = p < 0 ? zero - height : zero;
      }
      slot.bar->color = p > 0 ? kProfitBar : p < 0 ? kLossBar : kEvenBar;
    }
    if (slot.label) slot.label->text = std::to_string(days[i].day);
  }
}

}  // namespace cs
