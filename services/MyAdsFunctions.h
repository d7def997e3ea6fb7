#pragma once
// The advertisement facade: game code asks it, never a network, for banners, interstitials and
// rewarded videos. It may be absent; then nothing is shown. Rewarded videos go to the
// advertisement controller, and their outcomes come back here to be granted in the game scene.
// Banners and interstitials are only counted for now: showing them is still to come.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace cs {

class MyAdsFunctions : public Component {
 public:
  static inline Ref<MyAdsFunctions> instance;
  static constexpr float kDialogSeconds = 10;

  std::string GameplaySceneName = "GamePlay";
  // What the player is shown for 10 seconds when no rewarded video can play: with an internet
  // connection, and without one. Made under `dialogParent` (the HUD).
  Template rewardedAdNotAvailable;
  Template internetNotAvailable;
  Ref<Transform> dialogParent;

  int bannersShown = 0;
  int nativeBannersHidden = 0;
  int interstitialsRequested = 0;
  int rewardedRequested = 0;

  void Awake() override {
    if (!instance) instance = Ref<MyAdsFunctions>(this);
  }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowBanner() { ++bannersShown; }
  void HideNativeBanner() { ++nativeBannersHidden; }
  void ShowInterstitial() { ++interstitialsRequested; }

  // Asks the advertisement controller for a rewarded video; exactly one of the three outcomes
  // below follows (at once when no video is available). False when none will: there is no
  // controller, or the game scene is not the active one.
  bool ShowRewardedAd();
  bool IsRewardedAdAvailable() const;

  // The outcomes, granted only while the game scene is active and its reward flags exist.
  void RewardUser();
  void DontRewardUser();
  void RewardedAdNotAvailable();

 private:
  bool InGameScene() const;
  void ShowDialogue(const Template& dialog);
};

}  // namespace cs
