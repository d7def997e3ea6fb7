#pragma once
// The advertisement facade. The game asks it for banners, interstitials and rewarded videos; it
// may be absent (then every offer that needs it simply does nothing). For now it only counts the
// requests: showing advertisements and granting their rewards are still to come.
#include "platform/scene/Component.h"

namespace cs {

class MyAdsFunctions : public Component {
 public:
  static inline Ref<MyAdsFunctions> instance;

  int bannersShown = 0;
  int nativeBannersHidden = 0;
  int interstitialsRequested = 0;
  int rewardedRequested = 0;

  void Awake() override {
    if (!instance) instance = Ref<MyAdsFunctions>(this);
  }
  void ShowBanner() { ++bannersShown; }
  void HideNativeBanner() { ++nativeBannersHidden; }
  void ShowInterstitial() { ++interstitialsRequested; }
  void ShowRewardedAd() { ++rewardedRequested; }
};

}  // namespace cs
