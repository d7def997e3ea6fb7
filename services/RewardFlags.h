#pragma once
// What a rewarded advertisement asked for pays out: each offer raises its flag before it asks for
// the video, and the outcome of the video grants the flagged reward.
#include "platform/scene/Component.h"

namespace cs {

class RewardFlags : public Component {
 public:
  static inline Ref<RewardFlags> instance;

  bool PickUpObjectReward = false;
  bool PickFurnitureReward = false;
  // One rewarded request at a time from the furniture offer.
  bool rewardedAdButtonClicked = false;

  void Awake() override {
    instance = Ref<RewardFlags>(this);
    rewardedAdButtonClicked = false;
  }
};

}  // namespace cs
