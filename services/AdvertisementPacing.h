#pragma once
// The paced full-screen advertisement of a normal run: one every two minutes of game time, with a
// countdown badge for its last seconds.
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class AdvertisementPacing : public Component {
 public:
  static constexpr float kAdvertisementPeriod = 120;
  static constexpr float kAdvertisementCountdownFrom = 116;

  float adsTimer = 0;
  Ref<GameObject> adsCounter;  // the countdown badge
  Ref<Text> adsCounterText;

  void Step(float dt);
};

}  // namespace cs
