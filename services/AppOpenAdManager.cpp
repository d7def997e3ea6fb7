/*
 * Keeps one app-open advertisement loaded and shows it when the game starts or returns to the
 * foreground. The manager is a plain object that holds the load state, while the launcher is a
 * component on the AdController's object that passes it start and pause events. Loads go through
 * the controller's network but wait until the second network is initialised. After a show ends or
 * fails, the advertisement is dropped and another is requested.
 */
#include "services/AppOpenAdManager.h"

#include <algorithm>

#include "platform/log/Debug.h"
#include "platform/runtime/RealClock.h"
#include "platform/runtime/Runtime.h"
#include "services/AdAnalysis.h"
#include "services/AdConstants.h"
#include "services/AdController.h"
#include "services/SecondAdNetwork.h"

namespace cs {

namespace {

using Kind = LocalAdNetwork::Kind;

LocalAdNetwork* Network() {
  return AdController::instance ? AdController::instance->network.get() : nullptr;
}

// Returns the pointer by reference, so Instance and Reset can replace it.
AppOpenAdManager*& Slot() {
  static AppOpenAdManager* manager = nullptr;
  return manager;
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
  if (!Slot()) Slot() = new AppOpenAdManager();
  return *Slot();
}

void AppOpenAdManager::Reset() {
  delete Slot();
  Slot() = nullptr;
}

bool AppOpenAdManager::IsAdAvailable() const {
  // Age is measured on the wall clock, and an advertisement exactly kFreshFor old is already too
  // old.
  return loaded && RealClock::Wall() - loadTime < kFreshFor;
}

void AppOpenAdManager::LoadAd() {
  LocalAdNetwork* network = Network();
  // App-open advertisements come from the second network, which starts only with consent.
  SecondAdNetwork* second =
      AdController::instance ? AdController::instance->secondNetwork.get() : nullptr;
  if (!network || loading || !second || !second->initialised) return;
  loading = true;
  int tier = tierIndex;
  // Tiers count from 1 and the array from 0, so tier 1 takes the first id.
  std::string id = tierIds[static_cast<size_t>(tier - 1)];
  network->Note("request app-open " + id);
  network->Load(Kind::appOpen, [this, tier, id](bool ok, const std::string& error) {
    // Cleared first, because the LoadAd call for the next tier returns at once while a load is
    // marked as running.
    loading = false;
    if (!ok) {
      Debug::Log("Failed to load AOA tier " + std::to_string(tier) + " - id: " + id +
                 ". Reason: " + error);
      if (tier < kTiers) {
        tierIndex = tier + 1;
        LoadAd();
      } else {
        // After the last tier fails no retry is timed; the next call to LoadAd starts again at the
        // first tier.
        tierIndex = 1;
      }
      return;
    }
    loaded = true;
    loadTime = RealClock::Wall();
    tierIndex = 1;
    AdAnalysis::Report("app-open", "loaded");
    if (showOnOpen && ConfigOpenApp) {
      // One use only: later loads wait for a return to the foreground instead of showing
      // themselves.
      showOnOpen = false;
      ShowAdIfAvailable();
    }
  });
}

void AppOpenAdManager::ShowAdIfAvailable() {
  LocalAdNetwork* network = Network();
  if (!network) return;
  if (!IsAdAvailable()) {
    if (loaded) network->Note("app-open too old, not shown");
    // The stale advertisement is given up and this request shows nothing; it only starts a load
    // for a later one.
    loaded = false;
    LoadAd();
    return;
  }
  if (isShowing) return;
  isShowing = true;
  AdAnalysis::Report("app-open", "shown");
  network->ShowFullScreen(
      Kind::appOpen, [this] { ++shown; },
      [this] {
        AdConstants::resumeFromAds = false;
        Dropped();
      },
      [this](const std::string& reason) {
        AdConstants::resumeFromAds = false;
        Debug::Log("Failed to present the ad (reason: " + reason + ")");
        Dropped();
      });
}

// Shared end of a closed and a failed show. An advertisement serves one attempt, so its
// replacement is requested right away.
void AppOpenAdManager::Dropped() {
  isShowing = false;
  loaded = false;
  LoadAd();
}

void AppOpenAdManager::Age(double hours) {
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(hours >= 0 && hours <= kMostAgeHours)) return;
  auto most = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(kMostAgeHours * 3600));
  auto back =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(hours * 3600));
  // Moves the load time back, so 1.5 hours makes the advertisement 5400 seconds older. The limit
  // stops repeated calls from pushing it further back than kMostAgeHours before now.
  loadTime = std::max(loadTime - back, RealClock::Wall() - most);
}

AppOpenAdLauncher& AppOpenAdLauncher::Ensure() {
  if (instance) return *instance;
  AdController& controller = AdController::Ensure();
  auto* found = controller.GetComponent<AppOpenAdLauncher>();
  AppOpenAdLauncher& launcher =
      found ? *found : controller.gameObject().AddComponent<AppOpenAdLauncher>();
  instance = Ref<AppOpenAdLauncher>(launcher);
  return launcher;
}

void AppOpenAdLauncher::Awake() {
  if (instance && instance.get() != this) {
    // Removes only this component, unlike the controller's duplicate check, because the object may
    // carry others.
    Destroy(this);
    return;
  }
  instance = Ref<AppOpenAdLauncher>(this);
}

void AppOpenAdLauncher::Start() {
  AppOpenAdManager::Instance().showOnOpen = showOnOpen;
  // LoadAd does nothing until the second network is initialised, so the first request is tied to
  // that moment.
  SecondAdNetwork::Ensure().WhenInitialised([] { AppOpenAdManager::Instance().LoadAd(); });
}

void AppOpenAdLauncher::OnApplicationPause(bool paused) {
  if (paused) return;
  if (AppOpenAdManager::ConfigResumeApp && !AdConstants::resumeFromAds)
    AppOpenAdManager::Instance().ShowAdIfAvailable();
  // The flag excuses one return only: coming back from a full-screen advertisement shows nothing,
  // and the following return can show one again.
  AdConstants::resumeFromAds = false;
}

}  // namespace cs
