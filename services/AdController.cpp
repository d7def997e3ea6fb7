#include "services/AdController.h"

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "services/AdConstants.h"

namespace cs {

namespace {

double Now() {
  return Runtime::Current().time().unscaledTime;
}

}  // namespace

AdController& AdController::Ensure() {
  if (instance) return *instance;
  Runtime::Batch batch(Runtime::Current());
  auto& go = GameObject::Create("AdController");
  auto& network = go.AddComponent<LocalAdNetwork>();
  auto& controller = go.AddComponent<AdController>();
  controller.network = Ref<LocalAdNetwork>(network);
  // Published now: what the scene builds next in the same batch finds it before it wakes.
  instance = Ref<AdController>(controller);
  go.dontDestroyOnLoad = true;
  return controller;
}

void AdController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = Ref<AdController>(this);
  gameObject().dontDestroyOnLoad = true;
  if (!network)
    if (auto* found = GetComponent<LocalAdNetwork>()) network = Ref<LocalAdNetwork>(*found);
}

bool AdController::IsRewardedAdAvailable() const {
  return network && network->IsRewardedReady() && AdConstants::showRewardedAd &&
         Now() - currentTime_Rewarded >= AdConstants::AdDelayReward;
}

void AdController::ShowRewardedAd() {
  if (network && network->showing()) return;
  AdConstants::sawRewarded = false;
  if (!IsRewardedAdAvailable()) {
    Debug::Log("-------- Rewarded Ad is not ready yet --------");
    onRewardNotAvailable();
    return;
  }
  Ref<AdController> self(this);
  network->ShowRewarded([] { AdConstants::sawRewarded = true; },
                        [self] {
                          if (self) self->RewardedVideoClosed();
                        });
}

void AdController::RewardedVideoClosed() {
  currentTime_Rewarded = Now();
  if (AdConstants::sawRewarded)
    onRewardEarned();
  else
    onRewardCancelled();
}

}  // namespace cs
