/*
 * Builds the scene-wide settings on first use and holds them as one shared object.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/ProceduralSky.h"

namespace cs {

namespace {
RenderSettings Defaults() {
  RenderSettings s;
  s.skybox = Material::Create(Color::white(), "Skybox");
  s.skybox->SetTexture("_Tex", ProceduralSky(SkyPreset::Day));
  return s;
}
}  // namespace

RenderSettings& RenderSettings::Get() {
  static RenderSettings settings = Defaults();
  return settings;
}

void RenderSettings::Reset() {
  // Assigning in place keeps references from Get() valid.
  Get() = Defaults();
}

}  // namespace cs
