#include "core/SkyCycle.h"

#include "platform/render/RenderSettings.h"

namespace cs {

namespace {

constexpr float kNightGrey = 0.7f;

enum class Sky { unchanged, sunRise, day, sunSet };

// The light of the day by the hour it has passed; each row overrides the rows above it.
struct HourLight {
  int above;
  Sky sky;
  float sun;
  float grey;
};

constexpr HourLight kHours[] = {
    {-1, Sky::sunRise, 2.f, 0.78f},   {8, Sky::day, 2.5f, 0.84f},
    {10, Sky::unchanged, 3.f, 0.93f}, {12, Sky::unchanged, 2.5f, 1.f},
    {15, Sky::unchanged, 2.f, 0.93f}, {17, Sky::sunSet, 1.5f, 0.84f},
    {20, Sky::sunSet, 0.f, 0.78f},
};

}  // namespace

void SkyCycle::SkyBoxCycle() {
  int h = storeClock ? storeClock->clockHours : kDayFrom;
  if (h < kDayFrom || h >= kNightFrom) {
    Apply(night, 0, kNightGrey);
    timeOfDay = TimeOfDayGame::night;
    // The clock waits for the player to end the day.
    if (storeClock) storeClock->clockRunning = false;
    return;
  }
  timeOfDay = TimeOfDayGame::day;
  Sky sky = Sky::sunRise;
  float sun = 0, grey = 0;
  for (const HourLight& row : kHours) {
    if (h <= row.above) break;
    if (row.sky != Sky::unchanged) sky = row.sky;
    sun = row.sun;
    grey = row.grey;
  }
  const TextureRef& texture = sky == Sky::sunRise ? sunRise : sky == Sky::day ? day : sunSet;
  Apply(texture, sun, grey);
}

void SkyCycle::Apply(const TextureRef& sky, float sun, float grey) {
  if (skyMaterial && sky) skyMaterial->SetTexture("_Tex", sky);
  if (directionalLight) directionalLight->intensity = sun;
  RenderSettings::Get().ambientLight = Color(grey, grey, grey, 1);
}

}  // namespace cs
