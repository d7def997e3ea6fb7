#include "hud/ComfortSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/storage/SettingsStore.h"

namespace cs {

namespace {

constexpr const char* kSensitivityKey = "lookSensitivity";
constexpr const char* kInvertKey = "invertLook";
constexpr const char* kFovKey = "fieldOfView";
constexpr const char* kHudScaleKey = "hudScale";
constexpr const char* kContrastKey = "contrastTags";

// A stored value outside its range (an old or hand-edited file) reads as the nearest allowed one;
// a value that is not a number at all reads as the default.
float Within(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

float ComfortSettings::MouseSensitivity() {
  return Within(SettingsStore::GetFloat(kSensitivityKey, kSensitivity), kMinSensitivity,
                kMaxSensitivity, kSensitivity);
}

bool ComfortSettings::InvertLook() {
  return SettingsStore::GetInt(kInvertKey) == 1;
}

float ComfortSettings::FieldOfView() {
  return Within(SettingsStore::GetFloat(kFovKey, kFov), kMinFov, kMaxFov, kFov);
}

int ComfortSettings::HudScale() {
  return std::clamp(SettingsStore::GetInt(kHudScaleKey, kHudScale), kMinHudScale, kMaxHudScale);
}

bool ComfortSettings::ContrastTags() {
  return SettingsStore::GetInt(kContrastKey) == 1;
}

void ComfortSettings::SetMouseSensitivity(float degreesPerPixel) {
  // Kept on the panel's steps, so repeated presses land on 0.25 and not 0.2499.
  float v = Within(degreesPerPixel, kMinSensitivity, kMaxSensitivity, kSensitivity);
  v = std::round(v / kSensitivityStep) * kSensitivityStep;
  SettingsStore::SetFloat(kSensitivityKey, std::clamp(v, kMinSensitivity, kMaxSensitivity));
  ++revision_;
}

void ComfortSettings::SetInvertLook(bool on) {
  SettingsStore::SetInt(kInvertKey, on ? 1 : 0);
  ++revision_;
}

void ComfortSettings::SetFieldOfView(float degrees) {
  SettingsStore::SetFloat(kFovKey, std::round(Within(degrees, kMinFov, kMaxFov, kFov)));
  ++revision_;
}

void ComfortSettings::SetHudScale(int percent) {
  SettingsStore::SetInt(kHudScaleKey, std::clamp(percent, kMinHudScale, kMaxHudScale));
  ++revision_;
}

void ComfortSettings::SetContrastTags(bool on) {
  SettingsStore::SetInt(kContrastKey, on ? 1 : 0);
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
