#pragma once
// The advertisement switches and the state shared by the facade and the controller. Only the
// rewarded video's values are here: interstitials, banners and app-open advertisements add theirs
// when they are shown.
namespace cs {

struct AdConstants {
  static inline bool showRewardedAd = true;
  // Least real time after a rewarded video closes before the next one counts as available.
  static inline double AdDelayReward = 1;
  // The rewarded video on screen has earned its reward.
  static inline bool sawRewarded = false;
};

}  // namespace cs
