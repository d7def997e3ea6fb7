/*
 * Turns each top-up offer into a request for the rewarded video and pays the money when it was
 * watched. Asking pays nothing; the payout is a separate call.
 */
#include "catalog/TopUpTab.h"

#include "core/Pref.h"
#include "core/SoundManager.h"
#include "hud/UIManager.h"
#include "services/RewardFlags.h"

namespace cs {

namespace {
Outcome Ask(RewardFlags::Flag flag) {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
  if (!RewardFlags::instance || !RewardFlags::instance->Request(flag))
    return Refused("no advertisement can be shown");
  return Outcome::Done();
}
}  // namespace

Outcome TopUpTab::CashReward() {
  return Ask(RewardFlags::Flag::doubleCashReward);
}

Outcome TopUpTab::EnergyReward() {
  return Ask(RewardFlags::Flag::doubleEnergyReward);
}

void TopUpTab::CashGiveRewardAfterAd() {
  Prefs::Pref::IncreaseFloatPref(Prefs::Pref::PREF_MONEY_COUNT, kRewardMoney);
  // The shown text repeats kRewardMoney by hand, so the two change together.
  if (UIManager* ui = UIManager::instance.get()) ui->CashIn("50");
}

}  // namespace cs
