#pragma once
// The sky, the sun and the ambient light follow the store clock's hour: a sunrise sky in the
// early morning, a bright midday, a sunset and a night sky. At 21:00 night falls and the clock
// stops until the player ends the day; no customer comes at night.
#include "core/Enums.h"
#include "core/StoreClock.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace cs {

class SkyCycle : public Component {
 public:
  static inline Ref<SkyCycle> instance;
  static constexpr int kNightFrom = 21;
  static constexpr int kDayFrom = StoreClock::kOpeningHour;

  MaterialRef skyMaterial;  // its "_Tex" is switched between the four skies
  TextureRef sunRise, day, sunSet, night;
  Ref<Light> directionalLight;  // the sun
  Ref<StoreClock> storeClock;
  TimeOfDayGame timeOfDay = TimeOfDayGame::day;

  void Awake() override { instance = Ref<SkyCycle>(this); }

  // Sets the sky, the sun and the ambient light for the clock's hour; once a frame.
  void SkyBoxCycle();
  static bool Night() { return instance && instance->timeOfDay == TimeOfDayGame::night; }

 private:
  void Apply(const TextureRef& sky, float sun, float grey);
};

}  // namespace cs
