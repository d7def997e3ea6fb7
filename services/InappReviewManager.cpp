#include "services/InappReviewManager.h"

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"

namespace cs {

void InappReviewManager::showRateMenu() {
  StartCoroutine(Review());
}

Task InappReviewManager::Review() {
  co_await WaitRealtime(kWaitSeconds);
  ++flowsLaunched;
  Runtime::Current().SendApplicationPause(true);
  Debug::Log("Review flow launched (no store on this machine: nothing is shown)");
  Runtime::Current().SendApplicationPause(false);
}

}  // namespace cs
