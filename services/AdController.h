#pragma once
// The mediation's advertisement controller behind the facade: one for the whole run, kept across
// scene loads (a second one made by a later scene removes itself). It loads and paces
// interstitials, shows rewarded videos (or an interstitial in their place) and decides each
// video's outcome, telling every facade through the three outcome events, and shows the
// mediation's own banners. Each rewarded request gets exactly one outcome.
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"
#include "services/LocalAdNetwork.h"

namespace cs {

class SecondAdNetwork;

class AdController : public Component {
 public:
  static inline Ref<AdController> instance;
  // The outcomes of a rewarded video; the facades subscribe while they are enabled.
  static inline Event<> onRewardEarned;
  static inline Event<> onRewardCancelled;
  static inline Event<> onRewardNotAvailable;

  // Configuration. Routed to the second network, the mediation shows no banner of its own (the
  // second network has no interstitials or rewarded videos to take over).
  bool routeAllToSecondNetwork = false;
  // With no interstitial ready the second network is asked too; it has none, so the request is
  // only noted.
  bool interstitialFallbackToSecondNetwork = true;
  // An interstitial in place of an unavailable rewarded video (either switch).
  bool rewardedInterstitialSubstitute = false;
  bool rewardedStaticSubstitute = false;
  bool resetInterstitialTimerOnReward = true;
  bool showBannerOnInit = false;

  Ref<LocalAdNetwork> network;
  // The second network, on this controller's object (made by SecondAdNetwork::Ensure).
  Ref<SecondAdNetwork> secondNetwork;
  bool initialised = false;
  bool bannerLoading = false, interstitialLoading = false, rewardedLoading = false;
  int interstitialRetry = 0, rewardedRetry = 0;
  // Real times of the last interstitial and rewarded closes.
  double currentTime_Interstitial = -std::numeric_limits<double>::infinity();
  double currentTime_Rewarded = -std::numeric_limits<double>::infinity();
  // A rewarded request waits for its outcome.
  bool rewardedPending = false;
  int rewardedUnavailableEvents = 0;
  // Each wait before a load of an interstitial, in order, and why it was scheduled.
  struct ScheduledLoad {
    double seconds;
    bool afterFailure;
  };
  std::vector<ScheduledLoad> interstitialSchedule;

  // Makes the run's controller and its network on an object of their own, unless one exists.
  static AdController& Ensure();
  // The stored consent answer: true only when the player agreed.
  static bool ConsentGiven();

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // The mediation's start-up: consent and metadata from the player's answer and the settings,
  // then the service's initialisation; once it succeeds, an interstitial and a rewarded video
  // are loaded.
  void Initialise();
  // The consent start-up's last step: the player's answer.
  void SetConsent(bool agreed);

  // Interstitials.
  void LoadInterstitial();
  bool interstitialLoadPending() const { return IsInvoking("LoadInterstitial"); }
  bool IsInterstitialAdAvailable() const;
  // A paced request waits `adDelay` after the last close; a rewarded substitute does not.
  void ShowInterstitial(bool paced);

  // Rewarded videos.
  void LoadRewarded();
  bool IsRewardedAdAvailable() const;
  // Shows a rewarded video, or its substitute, or reports that none is available. A request
  // while a video is on screen gets that video's outcome.
  void ShowRewardedAd();
  // The service's "no rewarded video" event: counted, and an outcome only for a request that
  // waits for one.
  void RewardedUnavailable();

  // The mediation's own banners (standard and adaptive).
  void ShowBanner(LocalAdNetwork::Kind kind);
  void HideBanner(LocalAdNetwork::Kind kind);
  // Hides or shows again the strip of the banner of `kind` while that banner is showing; false,
  // changing nothing, while it is not (a banner still loading or hidden cannot be made visible).
  bool SetBannerVisible(LocalAdNetwork::Kind kind, bool visible);

 private:
  bool Ready() const;
  void ScheduleInterstitialLoad(bool afterFailure);
  void InterstitialClosed(bool substitute);
  void InterstitialShowFailed(bool substitute);
  void RewardedVideoClosed();
  void DecideReward();
  void ReportNotAvailable();
};

}  // namespace cs
