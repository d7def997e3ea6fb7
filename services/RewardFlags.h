#pragma once
// Stand-in until the reward dispatch lands: flags, registration and a request.
#include <array>
#include <functional>

#include "core/Outcome.h"
#include "platform/scene/Component.h"
#include "services/MyAdsFunctions.h"

namespace cs {

class RewardFlags : public Component {
 public:
  static inline Ref<RewardFlags> instance;
  enum class Flag {
    PickUpObjectReward,
    PickFurnitureReward,
    instantCallingReward,
    doubleTimeReward,
    doubleEnergyReward,
    doubleCashReward,
    hireCashierReward,
    firstVideoSkip,
    secondVideoSkip
  };

  bool PickUpObjectReward = false;
  bool PickFurnitureReward = false;
  bool rewardedAdButtonClicked = false;
  std::array<bool, 9> raised{};
  std::array<std::function<void()>, 9> rewards;

  void Awake() override {
    instance = Ref<RewardFlags>(this);
    rewardedAdButtonClicked = false;
  }
  void SetReward(Flag f, std::function<void()> fn) { rewards[static_cast<int>(f)] = std::move(fn); }
  Outcome Request(Flag f) {
    raised[static_cast<int>(f)] = true;
    if (!MyAdsFunctions::instance) {
      raised[static_cast<int>(f)] = false;
      return Refused("no advertisement can be shown");
    }
    MyAdsFunctions::instance->ShowRewardedAd();
    return Outcome::Done();
  }
  void GiveRewardAfterAd(bool give) {
    for (int i = 0; give && i < 9; ++i)
      if (raised[i]) {
        if (rewards[i]) rewards[i]();
        break;
      }
    raised.fill(false);
    rewardedAdButtonClicked = false;
  }
};

}  // namespace cs
