/*
 * Runs a timed spell of double speed. X2AdsTiming requests the video, AdsTimingEnable schedules
 * TimingIncreaseHelper, and Step then counts down until AdsTimingDisable restores normal speed.
 * They share adsTextEnable, which marks the spell as running: it refuses a second request and lets
 * Step work.
 */
#include "hud/DoubleSpeed.h"

#include "core/GameSpeed.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"
#include "services/RewardFlags.h"

namespace cs {

namespace {
void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

Outcome DoubleSpeed::X2AdsTiming() {
  if (adsTextEnable) return Refused("double speed is running already");
  return RequestVideo(rewards, RewardFlags::Flag::doubleTimeReward);
}

void DoubleSpeed::AdsTimingEnable() {
  Invoke("TimingIncreaseHelper", kStartDelay, [this] { TimingIncreaseHelper(); });
}

void DoubleSpeed::TimingIncreaseHelper() {
  GameSpeed::SetDoubleSpeed(true);
  Time::SetTimeScale(GameSpeed::kDouble);
  Show(x2Image, true);
  adsTextEnable = true;
  Show(x2Button, false);
  totalTimeAds = kDuration;
  // A zero step shows the full 300 seconds as 05:00 at once, without using up time.
  Step(0);
}

void DoubleSpeed::AdsTimingDisable() {
  GameSpeed::SetDoubleSpeed(false);
  Show(x2Image, false);
  adsTextEnable = false;
  Show(x2Button, true);
  Time::SetTimeScale(1);
}

void DoubleSpeed::TimeDisabler() {
  Time::SetTimeScale(1);
}

void DoubleSpeed::TimeEnabler() {
  Time::SetTimeScale(1);
}

void DoubleSpeed::Step(float dt) {
  if (!adsTextEnable) return;
  if (totalTimeAds > 0) {
    int whole = static_cast<int>(totalTimeAds);
    if (ads2xTimer) ads2xTimer->text = FormatCountdown(whole / 60, whole % 60);
    // Subtracted after the text is set, so the step that reaches zero leaves double speed on and
    // the next one ends it.
    totalTimeAds -= dt;
  } else {
    AdsTimingDisable();
  }
}

void DoubleSpeed::DoubleSpeedDisable() {
  Show(x2Product, false);
}

void DoubleSpeed::ShowOffer() {
  Show(x2Product, true);
}

}  // namespace cs
