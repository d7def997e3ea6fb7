#pragma once
// How the player likes to look and read: how fast the mouse turns the view, whether vertical
// look is inverted, the field of view, the HUD's size and high-contrast price tags. The settings
// store holds each ("lookSensitivity", "invertLook", "fieldOfView", "hudScale", "contrastTags");
// every setter clamps, stores and bumps revision(), so whoever applies them sees a change at once
// whichever panel made it.
#include <string>

namespace cs {

struct ComfortSettings {
  // Degrees a pixel of mouse movement turns. A finger keeps one degree a pixel.
  static constexpr float kMinSensitivity = 0.05f, kMaxSensitivity = 2, kSensitivity = 0.25f;
  static constexpr float kSensitivityStep = 0.05f;
  static constexpr float kMinFov = 60, kMaxFov = 100, kFov = 60, kFovStep = 5;
  static constexpr int kMinHudScale = 75, kMaxHudScale = 150, kHudScale = 100, kHudScaleStep = 5;

  static float MouseSensitivity();
  static bool InvertLook();
  static float FieldOfView();
  static int HudScale();  // percent
  static bool ContrastTags();

  static void SetMouseSensitivity(float degreesPerPixel);
  static void SetInvertLook(bool on);
  static void SetFieldOfView(float degrees);
  static void SetHudScale(int percent);
  static void SetContrastTags(bool on);

  // The values as the settings panel shows them ("0.25", "60", "100 %", "On").
  static std::string SensitivityText();
  static std::string FieldOfViewText();
  static std::string HudScaleText();
  static std::string OnOff(bool on) { return on ? "On" : "Off"; }

  // Grows with every change made through the setters.
  static int revision() { return revision_; }

 private:
  static inline int revision_ = 0;
};

}  // namespace cs
