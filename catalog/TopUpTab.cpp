/*
 * Plays the click and requests a rewarded video under the matching flag; the request methods add
 * no money themselves, and the cash is credited by a separate call once the video was watched.
 */
#include "catalog/TopUpTab.h"

#include "core/Pref.h"
#include "core/SoundManager.h"
#include "hud/UIManager.h"
#include "services/RewardFlags.h"

namespace cs {

namespace {
void ButtonClickSound() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
}
}  // namespace

Outcome TopUpTab::CashReward() {
  ButtonClickSound();
  return RequestVideo(rewards, RewardFlags::Flag::doubleCashReward);
}

Outcome TopUpTab::EnergyReward() {
  ButtonClickSound();
  return RequestVideo(rewards, RewardFlags::Flag::doubleEnergyReward);
}

void TopUpTab::CashGiveRewardAfterAd() {
  Prefs::Pref::IncreaseFloatPref(Prefs::Pref::PREF_MONEY_COUNT, kRewardMoney);
  // The text is a literal, so change it together with kRewardMoney.
  if (UIManager* ui = UIManager::instance.get()) ui->CashIn("50");
}

}  // namespace cs
