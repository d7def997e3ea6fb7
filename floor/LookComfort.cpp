#include "floor/LookComfort.h"

#include <algorithm>
#include <cmath>

#include "floor/InteractableObjects.h"
#include "hud/ComfortSettings.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"

namespace cs {

namespace {

Vector2 ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

Vector2 LookComfort::SafeSize() const {
  Rect safe = hudArea ? hudArea->Area() : Screen::safeArea();
  return {safe.width, safe.height};
}

void LookComfort::Update() {
  if (applied_ != ComfortSettings::revision() || screenApplied_ != ScreenSize() ||
      safeApplied_ != SafeSize())
    Apply();
}

Vector2 LookComfort::HudReference(int percent, Vector2 screen, Vector2 safe) const {
  // The canvas blends the width and height ratios evenly, so a reference k times the 100 % one
  // gives canvas units k times as large on the same screen.
  float k = 100.f / static_cast<float>(percent);
  float pixelsPerUnit = std::sqrt(screen.x * screen.y / (hudReference.x * hudReference.y));
  if (safe.x > 0) k = std::max(k, hudRoom.x * pixelsPerUnit / safe.x);
  if (safe.y > 0) k = std::max(k, hudRoom.y * pixelsPerUnit / safe.y);
  return hudReference * k;
}

void LookComfort::Apply() {
  applied_ = ComfortSettings::revision();
  if (surface) surface->sensitivity = ComfortSettings::MouseSensitivity();
  if (drag) drag->invertVertical = ComfortSettings::InvertLook();
  if (zoom) {
    zoom->defaultFOV = ComfortSettings::FieldOfView();
    zoom->ApplyFov();
  }
  // A bigger HUD is the same layout on a smaller reference screen.
  screenApplied_ = ScreenSize();
  safeApplied_ = SafeSize();
  if (hud)
    hud->referenceResolution =
        HudReference(ComfortSettings::HudScale(), screenApplied_, safeApplied_);
  // Tags of shelves bought later are painted as their price is first written.
  bool contrast = ComfortSettings::ContrastTags();
  for (GameObject* go : Runtime::Current().objects())
    if (auto* level = go->GetComponent<InteractableObjects>(); level && level->priceTag)
      PaintTag(*level->priceTag, contrast);
}

void LookComfort::PaintTag(Text& price, bool contrast) {
  price.color = contrast ? Color::FromBytes(255, 221, 0) : Color::black();
  price.bold = contrast;
  if (Transform* card = price.transform().parent())
    if (Transform* back = card->Find("background"))
      if (auto* image = back->gameObject().GetComponent<Image>())
        image->color = contrast ? Color::black() : Color::white();
}

}  // namespace cs
