/*
 * Passes the game's advertisement, rating and event requests on to the services behind them, and
 * does nothing when the needed service is absent. Rewarded videos make a round trip:
 * ShowRewardedAd asks the controller, whose static events come back to the three outcome methods
 * while this component is enabled. Those pay out through the reward flags, and an unavailable
 * video also brings up a timed dialog.
 */
#include "services/MyAdsFunctions.h"

#include <exception>

#include "core/StoredKeys.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "services/AdController.h"
#include "services/AnalyticsFile.h"
#include "services/AppOpenAdManager.h"
#include "services/InappReviewManager.h"
#include "services/LocalAdNetwork.h"
#include "services/RatePrompts.h"
#include "services/RewardFlags.h"
#include "services/SecondAdNetwork.h"

namespace cs {

void MyAdsFunctions::OnEnable() {
  AdController::onRewardEarned += Bind(this, &MyAdsFunctions::RewardUser);
  AdController::onRewardCancelled += Bind(this, &MyAdsFunctions::DontRewardUser);
  AdController::onRewardNotAvailable += Bind(this, &MyAdsFunctions::RewardedAdNotAvailable);
}

// Each binding must mirror one in OnEnable; one left out would be added again on the next enable
// and run its outcome twice.
void MyAdsFunctions::OnDisable() {
  AdController::onRewardEarned -= Bind(this, &MyAdsFunctions::RewardUser);
  AdController::onRewardCancelled -= Bind(this, &MyAdsFunctions::DontRewardUser);
  AdController::onRewardNotAvailable -= Bind(this, &MyAdsFunctions::RewardedAdNotAvailable);
}

void MyAdsFunctions::OnDestroy() {
  // The events are static and outlive this component, so no handler may stay behind pointing at
  // it.
  AdController::onRewardEarned.RemoveAllOf(this);
  AdController::onRewardCancelled.RemoveAllOf(this);
  AdController::onRewardNotAvailable.RemoveAllOf(this);
  // A duplicate component never took the instance slot, so destroying it must not empty the slot
  // for the live one.
  if (instance.get() == this) instance = {};
}

namespace {
SecondAdNetwork* SecondNetwork() {
  return AdController::instance ? AdController::instance->secondNetwork.get() : nullptr;
}
}  // namespace

bool MyAdsFunctions::InGameScene() const {
  return SceneManager::activeSceneName() == GameplaySceneName;
}

void MyAdsFunctions::ShowInterstitialAd() {
  // Counts requests, including those made without a controller; rewardedRequested, by contrast,
  // rises only once a request is really passed on.
  ++interstitialsRequested;
  if (AdController::instance) AdController::instance->ShowInterstitial(true);
}

bool MyAdsFunctions::IsInterstitialAdAvailable() const {
  return AdController::instance && AdController::instance->IsInterstitialAdAvailable();
}

bool MyAdsFunctions::ShowRewardedAd() {
  AdController* controller = AdController::instance.get();
  if (!controller || !InGameScene()) return false;
  ++rewardedRequested;
  controller->ShowRewardedAd();
  return true;
}

bool MyAdsFunctions::IsRewardedAdAvailable() const {
  return AdController::instance && AdController::instance->IsRewardedAdAvailable();
}

void MyAdsFunctions::ShowBannerAd() {
  ++bannersShown;
  if (SecondAdNetwork* second = SecondNetwork()) second->ShowBanner();
}

void MyAdsFunctions::HideBannerAd() {
  if (SecondAdNetwork* second = SecondNetwork()) second->HideBanner();
}

void MyAdsFunctions::ShowAdaptiveBannerAd() {
  if (AdController::instance)
    AdController::instance->ShowBanner(LocalAdNetwork::Kind::adaptiveBanner);
}

void MyAdsFunctions::HideAdaptiveBannerAd() {
  if (AdController::instance)
    AdController::instance->HideBanner(LocalAdNetwork::Kind::adaptiveBanner);
}

void MyAdsFunctions::ShowAppOpenAd() {
  // Checking the controller first also avoids creating the app-open manager, which Instance()
  // makes on first use.
  if (AdController::instance) AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void MyAdsFunctions::RateUSINAPP() {
  if (!AdController::instance) return;
  // The review manager is looked up on the controller's own object; without one there the request
  // is dropped.
  if (auto* review = AdController::instance->GetComponent<InappReviewManager>())
    review->showRateMenu();
}

void MyAdsFunctions::PromptRateMenu() {
  // Only a stored 0 blocks this prompt, while ShowStarRatePrompt insists on exactly 1: a value of
  // 2 would pass here and not there.
  if (stored::Get(stored::kMayAskRating) == 0) return;
  // No medium-rectangle banner is ever shown by this game, so there is none to take away.
  RateUSINAPP();
}

void MyAdsFunctions::ShowStarRatePrompt() {
  if (stored::Get(stored::kMayAskRating) != 1) return;
  // A template with no build function was never supplied by the scene, so there is nothing to
  // make.
  if (starRatePrompt.build) Instantiate(starRatePrompt, promptParent.get());
}

void MyAdsFunctions::ShowWaitingRatePrompt() {
  if (waitingRatePrompt.build) Instantiate(waitingRatePrompt, promptParent.get());
}

void MyAdsFunctions::SendEvent(std::string_view name) {
  AnalyticsFile::Append(name);
}

void MyAdsFunctions::ReportEvent(std::string_view name) {
  if (!instance) return;
  // A failed write must not interrupt play, so standard exceptions end here as a log line; a
  // direct call to SendEvent lets them through.
  try {
    instance->SendEvent(name);
  } catch (const std::exception& e) {
    Debug::LogError("Analytics event " + std::string(name) + " failed: " + e.what());
  }
}

void MyAdsFunctions::RewardUser() {
  if (InGameScene() && rewards) rewards->GiveRewardAfterAd(true);
}

void MyAdsFunctions::DontRewardUser() {
  if (InGameScene() && rewards) rewards->GiveRewardAfterAd(false);
}

void MyAdsFunctions::RewardedAdNotAvailable() {
  // The missing video is first settled as unearned, which applies only in the game scene; the
  // dialog that follows is not tied to that scene.
  DontRewardUser();
  if (LocalAdNetwork::InternetReachable()) {
    Debug::Log("Ad Not Available");
    ShowDialogue(rewardedAdNotAvailable);
  } else {
    Debug::Log("Internet Not Available");
    ShowDialogue(internetNotAvailable);
  }
}

void MyAdsFunctions::ShowDialogue(const Template& dialog) {
  if (!dialog.build) return;
  GameObject& shown = Instantiate(dialog, dialogParent.get());
  // Destruction is scheduled as soon as the dialog is made, so no one has to keep track of it;
  // each call makes its own dialog with its own 10 seconds.
  Destroy(&shown, kDialogSeconds);
}

}  // namespace cs
