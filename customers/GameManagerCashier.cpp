// The hired cashier: the two candidates, the duty and its end.
#include "core/GameManager.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

void GameManager::EnableCashier() {
  // The candidate hired for money comes forward.
}

void GameManager::EnableCashierOnAd() {
  // The candidate hired by watching an advertisement comes forward.
}

void GameManager::DisableCashier() {
  isCashier = false;
  if (adCashier) {
    adCashierTime = 0;
    totalTimeCashier = 180;
  } else {
    totalTimeInMinutes = 840;
  }
  // The candidates are offered again here once they walk the store.
  if (cashierStanding) cashierStanding->SetActive(false);
  adCashier = false;
  SettingsStore::SetInt("cashierOn", 0);
  SettingsStore::SetInt("cashierOnAD", 0);
}

}  // namespace cs
