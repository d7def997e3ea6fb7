/*
 * Keeps one analytics hub alive across scenes and runs its start-up. Start launches a coroutine
 * that raises the analytics event, waits a frame, raises the remote-configuration event and then
 * logs the two default records. The hub also forwards the application's pause state to the
 * advertisement network when there is one.
 */
#include "services/TarnAnalysisManager.h"

#include <exception>

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "services/AdController.h"

namespace cs {

TarnAnalysisManager* TarnAnalysisManager::Instance() {
  if (!instance_) {
    Debug::LogError(
        "TarnAnalysisManager instance is null. Make sure the instance is initialized before "
        "accessing it.");
    return nullptr;
  }
  return instance_.get();
}

TarnAnalysisManager& TarnAnalysisManager::Ensure() {
  // Tests instance_ directly, since Instance() would log an error for a hub that is merely not
  // made yet.
  if (instance_) return *instance_;
  auto& go = GameObject::Create("TarnAnalysisManager");
  go.dontDestroyOnLoad = true;
  return go.AddComponent<TarnAnalysisManager>();
}

void TarnAnalysisManager::Awake() {
  if (instance_ && instance_.get() != this) {
    // A duplicate takes its whole object with it; OnDestroy then leaves the first hub registered.
    Destroy(&gameObject());
    return;
  }
  instance_ = Ref<TarnAnalysisManager>(this);
  gameObject().dontDestroyOnLoad = true;
}

void TarnAnalysisManager::OnDestroy() {
  if (instance_.get() == this) instance_ = {};
}

void TarnAnalysisManager::Start() {
  StartCoroutine(StartUp());
}

Task TarnAnalysisManager::StartUp() {
  // A listener that fails is logged; the game goes on.
  try {
    onAnalyticsInitialised();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Analytics start-up listener failed: ") + e.what());
  }
  // Each event has its own try block, so a failure logged above does not keep the second event or
  // the two handlers from running.
  co_await NextFrame();
  try {
    onRemoteConfigInitialised();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Remote configuration listener failed: ") + e.what());
  }
  OnAdsSettingsFetched();
  OnLowEndDevicesFetched();
}

void TarnAnalysisManager::OnAdsSettingsFetched() {
  Debug::Log("Remote " + remote_adsSettings.key + ": " + remote_adsSettings.defaultJson);
}

void TarnAnalysisManager::OnLowEndDevicesFetched() {
  Debug::Log("Remote " + remote_LowEndDevices.key + ": " + remote_LowEndDevices.defaultJson);
}

void TarnAnalysisManager::OnApplicationPause(bool paused) {
  if (AdController::instance && AdController::instance->network)
    AdController::instance->network->SetPaused(paused);
}

}  // namespace cs
