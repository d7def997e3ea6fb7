#pragma once
// The store panel's top-up tab: +50 money or +50 energy for a watched advertisement.
#include "core/Outcome.h"
#include "platform/scene/GameObject.h"

namespace cs {

class RewardFlags;

class TopUpTab : public Component {
 public:
  static constexpr float kRewardMoney = 50;

  Ref<RewardFlags> rewards;  // the offers' videos pay out through these

  // The offers: each asks for the rewarded video.
  Outcome CashReward();
  Outcome EnergyReward();
  // The rewards when the video was watched.
  void CashGiveRewardAfterAd();
};

}  // namespace cs
