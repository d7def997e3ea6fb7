/*
 * Sells the store's licence and service cards and redraws them from the stored flags. Ownership is
 * not cached here: a purchase checks the number, the flag and the level, takes the money, writes
 * the flag, and then CheckLicense reads the flags back to update cards and product locks. Payment
 * is the last step that can refuse, so a refused purchase costs nothing. The cashier service has a
 * second stored flag, which marks it as taken into use.
 */
#include "catalog/StoreLicences.h"

#include "catalog/ProductsBuying.h"
#include "catalog/StoreHandling.h"
#include "core/DayAmounts.h"
#include "core/Money.h"
#include "core/Pref.h"
#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "hud/UIManager.h"
#include "platform/text/Format.h"

namespace cs {

namespace {

int Level() {
  return stored::Get(stored::kLevel);
}
void Show(const Ref<GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}
// An index past the end or an empty entry is skipped, so shorter lists are allowed. Nothing here
// puts a lock back.
void Unlock(std::vector<Ref<ProductsBuying>>& rows, size_t i) {
  if (i < rows.size() && rows[i]) Show(rows[i]->licenceLock, false);
}
// A card's look: the level lock until its level, the cover and buy control until it is owned.
void ShowCard(const StoreCard& card, bool levelReached, bool owned) {
  Show(card.levelLock, !levelReached);
  Show(card.cover, !owned && !levelReached);
  Show(card.buy, !owned);
}

// Takes the price: at least the price buys. Short of money the top-up tab opens instead.
Outcome Pay(int price) {
  float money = Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT);
  if (!money::AtLeast(money, price)) {
    if (StoreHandling::instance) StoreHandling::instance->PanelOpening(StoreHandling::kTopUpTab);
    return Refused("not enough money");
  }
  Prefs::Pref::DecreaseFloatPref(Prefs::Pref::PREF_MONEY_COUNT, float(price));
  day_amounts::AddSpent(float(price));
  if (UIManager* ui = UIManager::instance.get()) ui->CashOut(FormatGeneral(double(price)));
  return Outcome::Done();
}

// The message shows one more than the stored level: a required stored level of 6 reads "opens at
// level 7".
std::string LevelRefusal(int storedLevel) {
  return "opens at level " + std::to_string(storedLevel + 1);
}

}  // namespace

bool StoreLicences::LicenceOwned(int n) {
  return stored::Get(stored::kLicence.For(n)) == 1;
}

bool StoreLicences::ServiceOwned(int n) {
  return stored::Get(stored::kService.For(n)) == 1;
}

void StoreLicences::CheckLicense() {
  int level = Level();
  for (size_t i = 0; i < licenses.size(); ++i) {
    int n = int(i) + 1;
    bool owned = LicenceOwned(n);
    ShowCard(licenses[i], i < licenseValue.size() && level >= licenseValue[i], owned);
    if (!owned) continue;
    // Rows go in threes by card index: licence 2 has i = 1 and unlocks rows 3, 4 and 5. Licence 7
    // covers 18 to 20 here and takes 21 and 22 below.
    for (size_t r = 3 * i; r < 3 * i + 3; ++r) Unlock(licenseProducts, r);
    if (n == 3) Unlock(furniture, 0);
    if (n == 5) Unlock(furniture, 1);
    if (n == 6) {
      Unlock(furniture, 2);
      Unlock(furniture, 3);
    }
    if (n == 7) {
      Unlock(licenseProducts, 21);
      Unlock(licenseProducts, 22);
    }
  }
  // Tests for exactly level 6, so at stored level 7 the hint is hidden even if the service was
  // never bought.
  Show(ownButtonHint,
       level == 6 && !ServiceOwned(1) && stored::Get(stored::kCashierServiceInUse) == 0);
  for (size_t i = 0; i < serviceButtons.size(); ++i)
    ShowCard(serviceButtons[i], i < unlockServiceValue.size() && level >= unlockServiceValue[i],
             ServiceOwned(int(i) + 1));
}

Outcome StoreLicences::OwnLicense(int lic) {
  // Prices are indexed by the licence number itself, with entry 0 spare, while cards and levels
  // are indexed by lic - 1. Seven licences therefore need eight prices.
  if (lic < 1 || size_t(lic) >= licensePrice.size() || size_t(lic) > licenses.size())
    return Refused("there is no licence " + std::to_string(lic));
  if (LicenceOwned(lic)) return Refused("the licence is owned already");
  if (size_t(lic - 1) < licenseValue.size() && Level() < licenseValue[lic - 1])
    return Refused("the licence " + LevelRefusal(licenseValue[lic - 1]));
  if (Outcome paid = Pay(licensePrice[lic]); !paid) return paid;
  stored::Set(stored::kLicence.For(lic), 1);
  CheckLicense();
  PlaySound(&SoundManager::buyClickSound, "Sound Manager is not found");
  return Outcome::Done();
}

Outcome StoreLicences::OwnService(int ser) {
  if (ser < 1 || size_t(ser) > servicePrice.size() || size_t(ser) > serviceButtons.size())
    return Refused("there is no service " + std::to_string(ser));
  if (ServiceOwned(ser)) return Refused("the service is owned already");
  if (size_t(ser - 1) < unlockServiceValue.size() && Level() < unlockServiceValue[ser - 1])
    return Refused("the service " + LevelRefusal(unlockServiceValue[ser - 1]));
  if (Outcome paid = Pay(servicePrice[ser - 1]); !paid) return paid;
  stored::Set(stored::kService.For(ser), 1);
  // Has to follow the Set above, because it reads the ownership of service 1 back from the store.
  TakeCashierIntoUse();
  if (ser == 2) ExpansionBought.Invoke();
  CheckLicense();
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager is not found");
  return Outcome::Done();
}

void StoreLicences::TakeCashierIntoUse() {
  // The stored flag makes this safe to repeat: once it is 1, later calls do not raise the event
  // again.
  if (Level() > 5 && ServiceOwned(1) && stored::Get(stored::kCashierServiceInUse) == 0) {
    CashierServiceTaken.Invoke();
    stored::Set(stored::kCashierServiceInUse, 1);
  }
}

}  // namespace cs
