/*
 * Keeps the balance only in the "energy" setting: each change reads it, writes it back and calls
 * EnergyCheck to redraw the label.
 */
#include "hud/EnergyMeter.h"

#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

void EnergyMeter::FirstFill() {
  // A separate flag marks the first fill, so a balance spent down to 0 is not filled again at the
  // next start.
  if (SettingsStore::GetInt("energyfill") == 0) {
    SettingsStore::SetInt("energy", kFirstFill);
    SettingsStore::SetInt("energyfill", 1);
  }
  EnergyCheck();
}

void EnergyMeter::EnergyCheck() {
  if (energy) energy->text = std::to_string(SettingsStore::GetInt("energy"));
}

void EnergyMeter::LowPopUpEnergy() {
  if (lowEnergyPopUp) lowEnergyPopUp->SetActive(true);
}

void EnergyMeter::ReduceEnergy(int value) {
  // Nothing here stops the balance going below zero; Spend checks it first, and a price equal to
  // the balance passes and leaves 0.
  SettingsStore::SetInt("energy", SettingsStore::GetInt("energy") - value);
  EnergyCheck();
}

Outcome EnergyMeter::Spend(int price) {
  if (SettingsStore::GetInt("energy") < price) {
    LowPopUpEnergy();
    return Refused("not enough energy");
  }
  ReduceEnergy(price);
  if (UIManager* ui = UIManager::instance.get()) ui->EnergyOut(std::to_string(price));
  return Outcome::Done();
}

Task EnergyMeter::EnergyFiller() {
  for (;;) {
    co_await Wait(kRefillSeconds);
    // The wait repeats even at the cap, so after a drop below it the next point can come in under
    // a minute. A balance of 150 gains nothing until it falls below 100.
    if (SettingsStore::GetInt("energy") < kRefillCap) {
      SettingsStore::SetInt("energy", SettingsStore::GetInt("energy") + 1);
      EnergyCheck();
    }
  }
}

void EnergyMeter::EnergyGiveRewardAfterAd() {
  SettingsStore::SetInt("energy", SettingsStore::GetInt("energy") + kRewardEnergy);
  EnergyCheck();
  if (UIManager* ui = UIManager::instance.get()) ui->EnergyIn(std::to_string(kRewardEnergy));
}

}  // namespace cs
