/*
 * Reports how long a session has lasted. Start runs Clock, which ticks once per real second up to
 * the last milestone and, at each enabled one, sends the report, updates currentMinutes and raises
 * that milestone's event. SendAnalytics drops reports when the hub is absent or switched off.
 */
#include "services/TarnSessionAnalyticsManager.h"

#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "services/AnalyticsFile.h"
#include "services/TarnAnalysisManager.h"

namespace cs {

namespace {

// Must keep the order of kMinutes, as Clock uses one index for both.
constexpr std::array<std::string_view, TarnSessionAnalyticsManager::kMilestones> kNames = {
    "Session_1_Minutes",  "Session_2_Minutes",  "Session_3_Minutes",  "Session_4_Minutes",
    "Session_5_Minutes",  "Session_10_Minutes", "Session_15_Minutes", "Session_20_Minutes",
    "Session_25_Minutes", "Session_30_Minutes", "Session_35_Minutes", "Session_40_Minutes",
};

}  // namespace

std::string_view TarnSessionAnalyticsManager::Name(SessionThreshold threshold) {
  return kNames[static_cast<size_t>(threshold)];
}

void TarnSessionAnalyticsManager::SendAnalytics(std::string_view name) {
  TarnAnalysisManager* hub = TarnAnalysisManager::Instance();
  if (!hub || !hub->sendAnalytics) return;
  AnalyticsFile::Append("SESSION", {{"SESSION", std::string(name)}});
}

void TarnSessionAnalyticsManager::Start() {
  StartCoroutine(Clock());
}

Task TarnSessionAnalyticsManager::Clock() {
  co_await WaitRealtime(kFirstWait);
  currentMinutes = 0;
  if (!TarnAnalysisManager::Instance()) co_return;
  // Taken as the longest milestone, so kMinutes must end with its largest value.
  const int last = kMinutes.back() * 60;
  // Each second is counted from the clock's start, so the frames' length does not add up to a
  // drift over forty minutes.
  const double start = Runtime::Current().time().unscaledTime;
  for (int i = 0; i <= last; ++i) {
    // If second 10 came at 10.03, the next wait is 0.97. Each i is visited even after a slow
    // frame, so no milestone is skipped.
    co_await WaitRealtime(start + i + 1 - Runtime::Current().time().unscaledTime);
    for (int m = 0; m < kMilestones; ++m) {
      if (i != kMinutes[m] * 60 || !milestoneOn[m]) continue;
      SendAnalytics(kNames[m]);
      // Set before the event, so its listeners read the new minute, even when the report was
      // dropped.
      currentMinutes = kMinutes[m];
      onMinuteMethod[m]();
    }
  }
}

}  // namespace cs
