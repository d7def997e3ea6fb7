#pragma once
// The advertisement facade: game code asks it, never a network, for banners, interstitials,
// rewarded videos and app-open advertisements, and reports its game events through it. It may be
// absent; then nothing is shown. Rewarded videos go to the advertisement controller, and their
// outcomes come back here to be granted in the game scene.
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace cs {

class RewardFlags;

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
  // The two rating prompts, made under `promptParent` (above every scene's HUD).
  Template starRatePrompt;
  Template waitingRatePrompt;
  Ref<Transform> promptParent;
  // The game scene's reward flags, which a video's outcome pays out through (the controller
  // wires them).
  Ref<RewardFlags> rewards;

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

  // A paced interstitial (at most one every `adDelay` seconds after the last one closed).
  void ShowInterstitialAd();
  bool IsInterstitialAdAvailable() const;
  // Asks the advertisement controller for a rewarded video; exactly one of the three outcomes
  // below follows (at once when no video is available). False when none will: there is no
  // controller, or the game scene is not the active one.
  bool ShowRewardedAd();
  bool IsRewardedAdAvailable() const;

  // The second network's banner, the mediation's adaptive banner, and the native banner (no
  // banner of that kind is configured, so those two do nothing).
  void ShowBannerAd();
  void HideBannerAd();
  void ShowAdaptiveBannerAd();
  void HideAdaptiveBannerAd();
  void ShowNativeBannerAd() {}
  void HideNativeBannerAd() { ++nativeBannersHidden; }
  void ShowAppOpenAd();
  // The review flow.
  void RateUSINAPP();
  // Unless the player has rated ("RATE_KEY" 0): the review flow.
  void PromptRateMenu();
  // The star prompt while "RATE_KEY" is 1, and the waiting prompt.
  void ShowStarRatePrompt();
  void ShowWaitingRatePrompt();

  // A game event, written to the analytics file.
  void SendEvent(std::string_view name);
  // The one way game code reports an event: nothing without a facade, and a failure is logged
  // while play goes on.
  static void ReportEvent(std::string_view name);

  // The outcomes, granted only while the game scene is active and its reward flags live.
  void RewardUser();
  void DontRewardUser();
  void RewardedAdNotAvailable();

 private:
  bool InGameScene() const;
  void ShowDialogue(const Template& dialog);
};

}  // namespace cs
