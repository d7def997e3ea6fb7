#pragma once
// Energy: the counter an instant delivery spends. A first run gets 100; it refills by one a minute
// of game time up to 100 (a reward can take it higher), and is shown on the HUD with its notices.
#include <string>

#include "core/Outcome.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class EnergyMeter : public Component {
 public:
  static inline Ref<EnergyMeter> instance;
  static constexpr int kFirstFill = 100;
  static constexpr int kRefillCap = 100;
  static constexpr float kRefillSeconds = 60;
  static constexpr int kRewardEnergy = 50;

  Ref<Text> energy;  // the energy label
  Ref<GameObject> lowEnergyPopUp;

  void Awake() override { instance = Ref<EnergyMeter>(this); }

  // The first run's fill of 100, once ever; then the label.
  void FirstFill();
  void EnergyCheck();
  void LowPopUpEnergy();
  void ReduceEnergy(int value);
  // Spends `price` on an instant delivery: refused (and the popup shown) when there is too little.
  Outcome Spend(int price);
  // The refill task: one a minute while below 100, for as long as the HUD lives.
  Task EnergyFiller();
  // The energy offer's reward: +50.
  void EnergyGiveRewardAfterAd();
};

}  // namespace cs
