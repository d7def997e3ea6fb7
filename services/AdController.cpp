/*
 * Runs interstitials, rewarded videos and banners through a local network object and tells
 * subscribers how a rewarded request ended. Start-up applies consent, marks the controller ready
 * and only then starts loads, because they refuse to run before that mark. Load answers arrive in
 * callbacks that clear the loading flags; a failed interstitial or rewarded load is tried again
 * after a growing wait. A rewarded request sets a pending flag, which is cleared before its
 * outcome event is raised. The flags in AdConstants are shared with the app-open code, which reads
 * resumeFromAds on a return to the foreground.
 */
#include "services/AdController.h"

#include <algorithm>
#include <cmath>

#include "core/StoredKeys.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "services/AdAnalysis.h"
#include "services/AdConstants.h"
#include "services/InappReviewManager.h"

namespace cs {

namespace {

using Kind = LocalAdNetwork::Kind;

double Now() {
  return Runtime::Current().time().unscaledTime;
}

// Seconds to wait before a load, doubling with each failure and capped at the sixth: 0 failures
// give 1, 3 give 8, and 6 or more give 64.
double BackOff(int attempts) {
  return std::pow(2.0, std::min(6, attempts));
}

}  // namespace

AdController& AdController::Ensure() {
  if (instance) return *instance;
  Runtime::Batch batch(Runtime::Current());
  auto& go = GameObject::Create("AdController");
  auto& network = go.AddComponent<LocalAdNetwork>();
  auto& controller = go.AddComponent<AdController>();
  // Initialise does nothing without a network, so the reference is set here, while the batch still
  // holds back the wake.
  controller.network = Ref<LocalAdNetwork>(network);
  // Published now: what the scene builds next in the same batch finds it before it wakes.
  instance = Ref<AdController>(controller);
  go.dontDestroyOnLoad = true;
  return controller;
}

bool AdController::ConsentGiven() {
  // Any stored value other than 1 counts as no consent.
  return stored::Get(stored::kAdsConsent) == 1;
}

void AdController::Awake() {
  // Ensure may have published this same controller already, so only a different instance makes
  // this one a duplicate. The duplicate's whole object goes, with its other components.
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = Ref<AdController>(this);
  gameObject().dontDestroyOnLoad = true;
  if (!network)
    if (auto* found = GetComponent<LocalAdNetwork>()) network = Ref<LocalAdNetwork>(*found);
  Initialise();
}

void AdController::Initialise() {
  if (!network || initialised) return;
  SetConsent(ConsentGiven());
  network->childDirected = stored::Get(stored::kChildDirected);
  network->pauseGameDuringAds = true;
  // Start-up counts as a close: initialised at 5 s with a delay of 10, the first paced
  // interstitial is refused up to and including 15 s.
  currentTime_Interstitial = Now();
  Screen::SetSleepTimeout(Screen::NeverSleep);
  if (!GetComponent<InappReviewManager>()) gameObject().AddComponent<InappReviewManager>();
  network->Note("initialise mediation");
  // Must come before the calls below, which return at once while Ready is false.
  initialised = true;
  if (showBannerOnInit) ShowBanner(Kind::banner);
  LoadInterstitial();
  LoadRewarded();
}

void AdController::SetConsent(bool agreed) {
  if (!network) return;
  network->consent = agreed;
  network->doNotSell = agreed ? "false" : "true";
  network->Note(std::string("consent ") + (agreed ? "given" : "declined"));
}

void AdController::OnApplicationPause(bool paused) {
  if (network) network->SetPaused(paused);
}

bool AdController::Ready() const {
  return network && initialised;
}

void AdController::LoadInterstitial() {
  if (!Ready() || !AdConstants::showInterstitialAd || interstitialLoading ||
      network->IsLoaded(Kind::interstitial))
    return;
  // This load replaces one that waits on the timer, so the two cannot both run.
  CancelInvoke("LoadInterstitial");
  // Set before the request, so an answer given during the call itself is not overwritten.
  interstitialLoading = true;
  Ref<AdController> self(this);
  network->Load(Kind::interstitial, [self](bool loaded, const std::string& error) {
    // The answer may come after the controller is destroyed; the reference then tests false.
    if (!self) return;
    self->interstitialLoading = false;
    if (loaded) {
      self->interstitialRetry = 0;
      AdAnalysis::Report("interstitial", "loaded");
      return;
    }
    Debug::Log("Interstitial failed to load: " + error);
    // Counted before scheduling, so the first failure waits 2 seconds and the second 4. A
    // successful load sets the count back to 0.
    ++self->interstitialRetry;
    self->ScheduleInterstitialLoad(true);
  });
}

void AdController::ScheduleInterstitialLoad(bool afterFailure) {
  // One load waits at a time: a show that finds nothing ready while a retry waits adds none.
  if (interstitialLoading || IsInvoking("LoadInterstitial")) return;
  double wait = BackOff(interstitialRetry);
  interstitialSchedule.push_back({wait, afterFailure});
  // Keeps the newest 64 waits, so the record does not grow through a long run.
  if (interstitialSchedule.size() > 64) interstitialSchedule.erase(interstitialSchedule.begin());
  Invoke("LoadInterstitial", static_cast<float>(wait), [this] { LoadInterstitial(); });
}

bool AdController::IsInterstitialAdAvailable() const {
  // The rewarded close time starts at minus infinity, so this delay holds nothing back before the
  // first video. With a delay of 1, a video closed at 50 s allows an interstitial from 51 s.
  return Ready() && network->IsLoaded(Kind::interstitial) &&
         Now() - currentTime_Rewarded >= AdConstants::AdDelayReward;
}

void AdController::ShowInterstitial(bool paced) {
  // Read once and captured by the callbacks below, so the close is handled as the kind of request
  // that began it. A substitute ignores the interstitial switch, and its early exits must report
  // an outcome to the waiting rewarded request.
  bool substitute = AdConstants::isShowingLPIntersititialReward;
  if (!substitute && !AdConstants::showInterstitialAd) return;
  if (!Ready()) {
    if (substitute) ReportNotAvailable();
    return;
  }
  if (network->fullScreenShowing() || network->showing()) {
    network->Note("skipped interstitial (another advertisement is on screen)");
    if (substitute) ReportNotAvailable();
    return;
  }
  if (IsInterstitialAdAvailable()) {
    // The limit itself is still refused: after a close at 100 s with a delay of 10, a request at
    // 110 s is skipped and one at 110.5 s passes.
    if (paced && Now() <= currentTime_Interstitial + AdConstants::adDelay) {
      Debug::Log("Interstitial skipped: the last one closed less than " +
                 std::to_string(static_cast<int>(AdConstants::adDelay)) + " seconds ago");
      network->Note("skipped interstitial (paced)");
      return;
    }
    AdAnalysis::Report("interstitial", "shown");
    Ref<AdController> self(this);
    network->ShowFullScreen(
        Kind::interstitial, [] { AdConstants::resumeFromAds = true; },
        [self, substitute] {
          if (self) self->InterstitialClosed(substitute);
        },
        [self, substitute](const std::string& reason) {
          Debug::Log("Interstitial failed to show: " + reason);
          if (self) self->InterstitialShowFailed(substitute);
        });
    return;
  }
  if (substitute) {
    ReportNotAvailable();
  } else if (interstitialFallbackToSecondNetwork) {
    network->Note("interstitial asked of the second network, which has none");
  }
  Debug::Log("Interstitial ad is not ready yet");
  // A retry that waits keeps its back-off: the request adds no load beside it.
  if (!interstitialLoadPending()) LoadInterstitial();
}

void AdController::InterstitialClosed(bool substitute) {
  AdConstants::resumeFromAds = true;
  AdConstants::IsAdWasShowing = true;
  currentTime_Interstitial = Now();
  // The shown interstitial had loaded, which reset the failure count, so the next load waits 1
  // second.
  ScheduleInterstitialLoad(false);
  if (substitute) {
    // A substitute earns the reward by being closed. The flag must be set first, because
    // DecideReward chooses the outcome by it.
    AdConstants::sawRewarded = true;
    DecideReward();
  }
}

void AdController::InterstitialShowFailed(bool substitute) {
  AdConstants::resumeFromAds = false;
  ScheduleInterstitialLoad(false);
  if (substitute) ReportNotAvailable();
}

void AdController::LoadRewarded() {
  if (!Ready() || rewardedLoading || network->IsLoaded(Kind::rewarded)) return;
  // This load takes the place of a retry that waits: one chain of retries at a time.
  CancelInvoke("LoadRewarded");
  rewardedLoading = true;
  Ref<AdController> self(this);
  network->Load(Kind::rewarded, [self](bool loaded, const std::string& error) {
    if (!self) return;
    self->rewardedLoading = false;
    if (loaded) {
      self->rewardedRetry = 0;
      AdAnalysis::Report("rewarded", "loaded");
      return;
    }
    Debug::Log("Rewarded video failed to load: " + error);
    // Raises the failure count that the back-off below reads, so the first retry waits 2 seconds.
    // It also answers a request still waiting while nothing is on screen.
    self->RewardedUnavailable();
    self->Invoke("LoadRewarded", static_cast<float>(BackOff(self->rewardedRetry)), [self] {
      if (self) self->LoadRewarded();
    });
  });
}

bool AdController::IsRewardedAdAvailable() const {
  return network && network->IsRewardedReady() && AdConstants::showRewardedAd &&
         Now() - currentTime_Rewarded >= AdConstants::AdDelayReward;
}

void AdController::ShowRewardedAd() {
  // Leaves the flags of the video on screen untouched; its close settles this request too.
  if (network && network->showing()) return;
  AdConstants::isShowingLPIntersititialReward = false;
  AdConstants::sawRewarded = false;
  // Set before any branch, since DecideReward and ReportNotAvailable raise no event without it.
  rewardedPending = true;
  if (IsRewardedAdAvailable()) {
    AdAnalysis::Report("rewarded", "shown");
    AdConstants::resumeFromAds = true;
    Ref<AdController> self(this);
    // Earning only sets the flag; the outcome is decided at the close, so a video closed without
    // earning counts as cancelled.
    network->ShowRewarded([] { AdConstants::sawRewarded = true; },
                          [self] {
                            if (self) self->RewardedVideoClosed();
                          });
    return;
  }
  Debug::Log("-------- Rewarded Ad is not ready yet --------");
  if (rewardedInterstitialSubstitute || rewardedStaticSubstitute) {
    // ShowInterstitial takes its substitute role from this flag, so it must be set before the
    // call.
    AdConstants::isShowingLPIntersititialReward = true;
    ShowInterstitial(false);
    return;
  }
  ReportNotAvailable();
}

void AdController::RewardedUnavailable() {
  ++rewardedRetry;
  ++rewardedUnavailableEvents;
  AdConstants::resumeFromAds = false;
  // While something is on screen the request stays pending, and the close decides its outcome.
  if (rewardedPending && !(network && network->showing())) ReportNotAvailable();
}

void AdController::RewardedVideoClosed() {
  // The video played over the game without sending it to the background, so its return is over
  // with its close: the next return to the foreground is a real one and gets its app-open
  // advertisement.
  AdConstants::resumeFromAds = false;
  AdConstants::IsAdWasShowing = true;
  // Recorded before the outcome event, so a handler that asks for another video at once already
  // meets the delay.
  currentTime_Rewarded = Now();
  DecideReward();
  LoadRewarded();
}

void AdController::DecideReward() {
  AdConstants::isShowingLPIntersititialReward = false;
  if (!rewardedPending) return;
  // Cleared before the events, so a handler that starts a new request keeps that request's own
  // pending flag.
  rewardedPending = false;
  if (AdConstants::sawRewarded) {
    // A reward also restarts interstitial pacing: earned at 200 s with a delay of 10, paced
    // interstitials wait until after 210 s.
    if (resetInterstitialTimerOnReward) currentTime_Interstitial = Now();
    onRewardEarned();
  } else {
    onRewardCancelled();
  }
}

void AdController::ReportNotAvailable() {
  AdConstants::isShowingLPIntersititialReward = false;
  if (!rewardedPending) return;
  rewardedPending = false;
  onRewardNotAvailable();
}

void AdController::ShowBanner(Kind kind) {
  if (!Ready() || routeAllToSecondNetwork) return;
  // The adaptive banner has its own switch; other kinds passed here follow the standard one.
  if (kind == Kind::adaptiveBanner ? !AdConstants::showAdaptiveBannerAd
                                   : !AdConstants::showBannerAd)
    return;
  if (network->IsLoaded(kind)) {
    network->SetBanner(kind, true);
    return;
  }
  // One flag serves all banner kinds, so a request for a second kind during a load is dropped, not
  // queued.
  if (bannerLoading) return;
  bannerLoading = true;
  Ref<AdController> self(this);
  network->Load(kind, [self, kind](bool loaded, const std::string& error) {
    if (!self) return;
    self->bannerLoading = false;
    if (!loaded) {
      Debug::Log("Banner failed to load: " + error);
      return;
    }
    AdAnalysis::Report(std::string(LocalAdNetwork::KindName(kind)), "loaded");
    self->network->SetBanner(kind, true);
  });
}

void AdController::HideBanner(Kind kind) {
  if (network) network->SetBanner(kind, false);
}

bool AdController::SetBannerVisible(Kind kind, bool visible) {
  // The network has one showing banner and one visibility setting, so the kind is checked to avoid
  // changing another banner's strip.
  if (!network || network->bannerShowing() != kind) return false;
  network->SetBannerVisible(visible);
  return true;
}

}  // namespace cs
