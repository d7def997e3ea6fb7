#pragma once
// Double speed, paid for with a rewarded advertisement: a second after the reward the whole game
// runs at twice its speed for 300 seconds of game time, with an indicator and the time left in
// place of the offer button. The speed itself is the "doubleSpeed" setting, which the game speed
// applies every frame.
#include "core/Outcome.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class RewardFlags;

class DoubleSpeed : public Component {
 public:
  static inline Ref<DoubleSpeed> instance;
  static constexpr float kDuration = 300;
  static constexpr float kStartDelay = 1;

  Ref<GameObject> x2Button;   // the offer
  Ref<GameObject> x2Image;    // shown while it runs
  Ref<Text> ads2xTimer;       // time left, "MM:SS"
  Ref<GameObject> x2Product;  // the offer's area, hidden in the guided run
  bool adsTextEnable = false;
  float totalTimeAds = 0;
  Ref<RewardFlags> rewards;  // the offer's video pays out through these

  void Awake() override { instance = Ref<DoubleSpeed>(this); }

  // The offer button: asks for the rewarded video.
  Outcome X2AdsTiming();
  // The reward: double speed starts a second later.
  void AdsTimingEnable();
  void TimingIncreaseHelper();
  void AdsTimingDisable();
  // Normal speed now; a running double speed is re-applied by the game speed next frame.
  void TimeDisabler();
  void TimeEnabler();
  // The countdown, once a frame by the frame's game time.
  void Step(float dt);
  void DoubleSpeedDisable();
  void ShowOffer();
};

}  // namespace cs
