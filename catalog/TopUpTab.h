#pragma once
// The store panel's top-up tab: +50 money or +50 energy for a watched advertisement.
#include "core/Outcome.h"
#include "platform/scene/GameObject.h"

namespace cs {

class TopUpTab : public Component {
 public:
  static inline Ref<TopUpTab> instance;
  static constexpr float kRewardMoney = 50;

  void Awake() override { instance = Ref<TopUpTab>(this); }

  // The offers: each asks for the rewarded video.
  Outcome CashReward();
  Outcome EnergyReward();
  // The rewards when the video was watched.
  void CashGiveRewardAfterAd();
};

}  // namespace cs
