#pragma once
// The advertisement switches and the state shared by the facade, the controllers and the
// launcher of app-open advertisements.
namespace cs {

struct AdConstants {
  // Per-kind switches.
  static inline bool showBannerAd = true;
  static inline bool showAdaptiveBannerAd = true;
  static inline bool showNativeBannerAd = true;
  static inline bool showStaticAd = true;
  static inline bool showInterstitialAd = true;
  static inline bool showRewardedAd = true;
  static inline bool showRewardedInterstitialAd = true;
  // Least real time between the last interstitial's close and a paced interstitial.
  static inline double adDelay = 10;
  // Least real time after a rewarded video closes before the next one (or an interstitial)
  // counts as available.
  static inline double AdDelayReward = 1;
  // An interstitial is on screen in place of a rewarded video that was not ready.
  static inline bool isShowingLPIntersititialReward = false;
  // The rewarded video (or its substitute) on screen has earned its reward.
  static inline bool sawRewarded = false;
  // The next return to the foreground comes back from a full-screen advertisement (or from the
  // store's review page), so it shows no app-open advertisement.
  static inline bool resumeFromAds = false;
  // A full-screen advertisement has been closed.
  static inline bool IsAdWasShowing = false;
};

}  // namespace cs
