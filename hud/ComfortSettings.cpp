#include "hud/ComfortSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/StoredKeys.h"

namespace cs {

namespace {

using stored::kContrastTags;
using stored::kFieldOfView;
using stored::kInvertLook;
using stored::kLookSensitivity;
// A never-written setting reads as the panel's own default.
static_assert(kLookSensitivity.fallback == ComfortSettings::kSensitivity);
static_assert(kFieldOfView.fallback == ComfortSettings::kFov);
static_assert(stored::kHudScale.fallback == ComfortSettings::kHudScale);

// A stored value outside its range (an old or hand-edited file) reads as the nearest allowed one;
// a value that is not a number at all reads as the default.
float Within(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

float ComfortSettings::MouseSensitivity() {
  return Within(stored::Get(kLookSensitivity), kMinSensitivity, kMaxSensitivity, kSensitivity);
}

bool ComfortSettings::InvertLook() {
  return stored::Get(kInvertLook) == 1;
}

float ComfortSettings::FieldOfView() {
  return Within(stored::Get(kFieldOfView), kMinFov, kMaxFov, kFov);
}

int ComfortSettings::HudScale() {
  return std::clamp(stored::Get(stored::kHudScale), kMinHudScale, kMaxHudScale);
}

bool ComfortSettings::ContrastTags() {
  return stored::Get(kContrastTags) == 1;
}

void ComfortSettings::SetMouseSensitivity(float degreesPerPixel) {
  // Kept on the panel's steps, so repeated presses land on 0.25 and not 0.2499.
  float v = Within(degreesPerPixel, kMinSensitivity, kMaxSensitivity, kSensitivity);
  v = std::round(v / kSensitivityStep) * kSensitivityStep;
  stored::Set(kLookSensitivity, std::clamp(v, kMinSensitivity, kMaxSensitivity));
  ++revision_;
}

void ComfortSettings::SetInvertLook(bool on) {
  stored::Set(kInvertLook, on ? 1 : 0);
  ++revision_;
}

void ComfortSettings::SetFieldOfView(float degrees) {
  stored::Set(kFieldOfView, std::round(Within(degrees, kMinFov, kMaxFov, kFov)));
  ++revision_;
}

void ComfortSettings::SetHudScale(int percent) {
  stored::Set(stored::kHudScale, std::clamp(percent, kMinHudScale, kMaxHudScale));
  ++revision_;
}

void ComfortSettings::SetContrastTags(bool on) {
  stored::Set(kContrastTags, on ? 1 : 0);
  ++revision_;
}

std::string ComfortSettings::SensitivityText() {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(MouseSensitivity()));
  return buf;
}

std::string ComfortSettings::FieldOfViewText() {
  return std::to_string(std::lround(FieldOfView()));
}

std::string ComfortSettings::HudScaleText() {
  return std::to_string(HudScale()) + " %";
}

}  // namespace cs
