#include "services/InappReviewManager.h"

#include "platform/log/Debug.h"
#include "platform/runtime/Task.h"

namespace cs {

void InappReviewManager::showRateMenu() {
  StartCoroutine(Review());
}

Task InappReviewManager::Review() {
  co_await WaitRealtime(kWaitSeconds);
  ++flowsLaunched;
  Debug::Log("Review flow launched (no store on this machine: nothing is shown)");
}

}  // namespace cs
