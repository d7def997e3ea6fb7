/*
 * Keeps the energy balance in the settings store alone, where the first fill, spending, the timed
 * refill and the ad reward change it, each followed by EnergyCheck copying it to the label.
 */
#include "hud/EnergyMeter.h"

#include "core/StoredKeys.h"
#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void EnergyMeter::FirstFill() {
  // The separate flag lets a balance spent down to 0 stay 0 at the next start.
  if (stored::Get(stored::kEnergyFilled) == 0) {
    stored::Set(stored::kEnergy, kFirstFill);
    stored::Set(stored::kEnergyFilled, 1);
  }
  EnergyCheck();
}

void EnergyMeter::EnergyCheck() {
  if (energy) energy->text = std::to_string(stored::Get(stored::kEnergy));
}

void EnergyMeter::LowPopUpEnergy() {
  if (lowEnergyPopUp) lowEnergyPopUp->SetActive(true);
}

void EnergyMeter::ReduceEnergy(int value) {
  stored::Set(stored::kEnergy, stored::Get(stored::kEnergy) - value);
  EnergyCheck();
}

Outcome EnergyMeter::Spend(int price) {
  // Checked before ReduceEnergy, which has no floor of its own; a price equal to the balance
  // passes and leaves 0.
  if (stored::Get(stored::kEnergy) < price) {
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
    // A balance of 150 after a reward is left alone, and the loop keeps waiting.
    if (stored::Get(stored::kEnergy) < kRefillCap) {
      stored::Set(stored::kEnergy, stored::Get(stored::kEnergy) + 1);
      EnergyCheck();
    }
  }
}

void EnergyMeter::EnergyGiveRewardAfterAd() {
  stored::Set(stored::kEnergy, stored::Get(stored::kEnergy) + kRewardEnergy);
  EnergyCheck();
  if (UIManager* ui = UIManager::instance.get()) ui->EnergyIn(std::to_string(kRewardEnergy));
}

}  // namespace cs
