#include "customers/CashierDuty.h"

#include <algorithm>

#include "customers/StandingCashier.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

namespace cs {

void CashierDuty::RestoreCashier() {
  if (SettingsStore::GetInt("_service1") == 1 && SettingsStore::GetInt("cashierOn") == 1) {
    if (cashierStanding) cashierStanding->SetActive(true);
    totalTimeInMinutes = SettingsStore::GetFloat("totalTimeInMinutes");
    isCashier = true;
  } else if (SettingsStore::GetInt("cashierOnAD") == 1) {
    ResumeAdvertisementCashier();
  }
}

void CashierDuty::ResumeAdvertisementCashier() {
  adCashier = true;
  adCashierTime = SettingsStore::GetFloat("adCashierTime");
  totalTimeCashier -= adCashierTime;
  if (cashierStanding) cashierStanding->SetActive(true);
  isCashier = true;
}

void CashierDuty::Step(float dt) {
  if (!AdvertisementCashierStep(dt)) CashCashierStep(dt);
}

void CashierDuty::ShowOnCashierBadge(float seconds) {
  if (!cashierStanding) return;
  if (auto* standing = cashierStanding->GetComponent<StandingCashier>())
    if (standing->timeText) {
      int whole = static_cast<int>(seconds);
      standing->timeText->text = FormatCountdown(whole / 60, whole % 60);
    }
}

bool CashierDuty::AdvertisementCashierStep(float dt) {
  if (!adCashier) return false;
  if (adCashierTime < kAdShift) {
    adCashierTime += dt;
    totalTimeCashier -= dt;
    SettingsStore::SetFloat("adCashierTime", adCashierTime);
    adCashierTime = SettingsStore::GetFloat("adCashierTime");
    ShowOnCashierBadge(totalTimeCashier);
  } else {
    DisableCashier();
    adCashierTime = 0;
    SettingsStore::SetFloat("adCashierTime", 0);
  }
  return adCashier;
}

void CashierDuty::CashCashierStep(float dt) {
  if (!cashierStanding || !cashierStanding->activeInHierarchy()) return;
  if (totalTimeInMinutes > 0) {
    totalTimeInMinutes = std::max(0.f, totalTimeInMinutes - dt);
    SettingsStore::SetFloat("totalTimeInMinutes", totalTimeInMinutes);
    ShowOnCashierBadge(totalTimeInMinutes);
  } else {
    DisableCashier();
  }
}

void CashierDuty::DisableCashier() {
  isCashier = false;
  if (adCashier) {
    adCashierTime = 0;
    totalTimeCashier = kAdShift;
  } else {
    totalTimeInMinutes = kPaidShift;
  }
  if (cashierStanding) cashierStanding->SetActive(false);
  adCashier = false;
  SettingsStore::SetInt("cashierOn", 0);
  SettingsStore::SetInt("cashierOnAD", 0);
}

}  // namespace cs
