#include "services/MyAdsFunctions.h"

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "services/AdController.h"
#include "services/LocalAdNetwork.h"
#include "services/RewardFlags.h"

namespace cs {

void MyAdsFunctions::OnEnable() {
  AdController::onRewardEarned += Bind(this, &MyAdsFunctions::RewardUser);
  AdController::onRewardCancelled += Bind(this, &MyAdsFunctions::DontRewardUser);
  AdController::onRewardNotAvailable += Bind(this, &MyAdsFunctions::RewardedAdNotAvailable);
}

void MyAdsFunctions::OnDisable() {
  AdController::onRewardEarned -= Bind(this, &MyAdsFunctions::RewardUser);
  AdController::onRewardCancelled -= Bind(this, &MyAdsFunctions::DontRewardUser);
  AdController::onRewardNotAvailable -= Bind(this, &MyAdsFunctions::RewardedAdNotAvailable);
}

void MyAdsFunctions::OnDestroy() {
  AdController::onRewardEarned.RemoveAllOf(this);
  AdController::onRewardCancelled.RemoveAllOf(this);
  AdController::onRewardNotAvailable.RemoveAllOf(this);
}

bool MyAdsFunctions::InGameScene() const {
  return SceneManager::activeSceneName() == GameplaySceneName;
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

void MyAdsFunctions::RewardUser() {
  if (InGameScene() && RewardFlags::instance) RewardFlags::instance->GiveRewardAfterAd(true);
}

void MyAdsFunctions::DontRewardUser() {
  if (InGameScene() && RewardFlags::instance) RewardFlags::instance->GiveRewardAfterAd(false);
}

void MyAdsFunctions::RewardedAdNotAvailable() {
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
  Destroy(&shown, kDialogSeconds);
}

}  // namespace cs
