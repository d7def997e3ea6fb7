/*
 * Keeps the day's two running sums as floats in the settings store, but reads and subtracts them
 * in whole cents.
 */
#include "core/DayAmounts.h"

#include "core/Money.h"
#include "core/Pref.h"
#include "core/StoredKeys.h"

namespace cs::day_amounts {

namespace {

int64_t StoredCents(const stored::Key<float>& key) {
  return money::Cents(stored::Get(key));
}

// The day's amount less what the summary already counted, stored to the cent.
void TakeAway(const stored::Key<float>& key, int64_t shownCents) {
  // Subtracts instead of resetting to zero, so later amounts survive: with 12.50 stored and 1000
  // cents shown, 250 cents remain and 2.50 is stored.
  int64_t left = StoredCents(key) - shownCents;
  stored::Set(key, static_cast<float>(static_cast<double>(left) / 100.0));
}

}  // namespace

void AddSpent(float amount) {
  Prefs::Pref::IncreaseFloatPref(stored::kSpentToday.name, amount);
}

void AddTaken(float amount) {
  Prefs::Pref::IncreaseFloatPref(stored::kTakenToday.name, amount);
}

int64_t SpentCents() {
  return StoredCents(stored::kSpentToday);
}

int64_t TakenCents() {
  return StoredCents(stored::kTakenToday);
}

void TakeAwayShown(int64_t spentCents, int64_t takenCents) {
  TakeAway(stored::kSpentToday, spentCents);
  TakeAway(stored::kTakenToday, takenCents);
}

}  // namespace cs::day_amounts
