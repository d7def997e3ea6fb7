/*
 * Builds the settings rows: three minus/plus steppers on the left of the card and two switches on
 * the right. BuildComfortRows describes each row by functions that read and write ComfortSettings,
 * and Stepper and Switch turn these into widgets and click handlers. The rows keep no copy of a
 * setting: a press writes to ComfortSettings and then reads the text back from it.
 */
#include "content/HudComfort.h"

#include <functional>
#include <string>

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "core/SoundManager.h"
#include "hud/ComfortSettings.h"

namespace cs::content {

namespace {

// The distance between row centres. The header's kComfortRowsHeight repeats this 150 for its three
// rows, so the two must change together.
constexpr float kRow = 150;
// Smaller than the row distance, which leaves 30 units between buttons of neighbouring rows.
constexpr float kButtonSide = 120;
constexpr Color kCaption = Color::white();

void Click() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
}

Text& Caption(const std::string& name, Transform& card, float x, float y, const char* words) {
  Text& t = MakeText(name + "Caption", card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {330, 80}}, words,
                     36, kCaption);
  t.alignment = TextAnchor::MiddleLeft;
  return t;
}

// "- value +": each press moves the stored value one step and shows what was stored.
void Stepper(const std::string& name, Transform& card, float y, const char* words,
             std::function<void(int)> step, std::function<std::string()> shown) {
  Caption(name, card, -480, y, words);
  Text& value = MakeText(name + "Value", card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-130, y}, {150, 80}},
                         shown(), 40, palette::kButton);
  value.bold = true;
  Ref<Text> valueRef(value);
  // Captures by reference, which is fine only because it is called before Stepper returns. The
  // click handler inside lists its captures by value, as it outlives the call.
  auto button = [&](const char* suffix, float x, const char* label, int direction) {
    auto& b = MakeButton(name + suffix, card,
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {kButtonSide, kButtonSide}}, label,
                         palette::kButton);
    if (auto* face = b.GetComponentInChildren<Text>()) {
      face->fontSize = 60;
      face->bold = true;
    }
    // The text is read after the step, so it shows what the settings hold, even if the setter
    // stored something other than the value asked for.
    b.onClick += [step, shown, valueRef, direction] {
      Click();
      step(direction);
      if (valueRef) valueRef->text = shown();
    };
  };
  button("Down", -270, "-", -1);
  button("Up", 10, "+", +1);
}

// A switch showing "On" or "Off" on its face.
void Switch(const std::string& name, Transform& card, float y, const char* words,
            std::function<bool()> read, std::function<void(bool)> write) {
  Caption(name, card, 300, y, words);
  auto& b =
      MakeButton(name + "Button", card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {560, y}, {180, kButtonSide}},
                 ComfortSettings::OnOff(read()), palette::kButton);
  Ref<Text> face(b.GetComponentInChildren<Text>());
  // The state is read at the press, not remembered from the build, so a setting changed elsewhere
  // in the meantime is still flipped correctly.
  b.onClick += [read, write, face] {
    Click();
    write(!read());
    if (face) face->text = ComfortSettings::OnOff(read());
  };
}

}  // namespace

// Rows go downwards as y falls: a `top` of 100 puts them at 100, -50 and -200. The third row has
// no switch.
void BuildComfortRows(Transform& card, float top) {
  using S = ComfortSettings;
  // The handler gets -1 or +1 and scales it by the setting's own step, so the step size stays in
  // ComfortSettings.
  Stepper(
      "lookSpeed", card, top, "Look speed",
      [](int d) { S::SetMouseSensitivity(S::MouseSensitivity() + d * S::kSensitivityStep); },
      S::SensitivityText);
  Stepper(
      "fieldOfView", card, top - kRow, "Field of view",
      [](int d) { S::SetFieldOfView(S::FieldOfView() + d * S::kFovStep); }, S::FieldOfViewText);
  Stepper(
      "hudScale", card, top - 2 * kRow, "HUD size",
      [](int d) { S::SetHudScale(S::HudScale() + d * S::kHudScaleStep); }, S::HudScaleText);
  Switch("invertLook", card, top, "Invert look", S::InvertLook, S::SetInvertLook);
  Switch("contrastTags", card, top - kRow, "Tag contrast", S::ContrastTags, S::SetContrastTags);
}

}  // namespace cs::content
