#include "floor/LookComfort.h"

#include "floor/InteractableObjects.h"
#include "hud/ComfortSettings.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"

namespace cs {

void LookComfort::Update() {
  if (applied_ != ComfortSettings::revision()) Apply();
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
  if (hud) hud->referenceResolution = hudReference * (100.f / ComfortSettings::HudScale());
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
