#pragma once
// Scene-wide looks: the ambient colour, fog and the sky material. The sky material's texture
// property "_Tex" holds the cube map that is drawn behind everything (one of ProceduralSkies()
// by default: the midday sky).
#include "platform/math/Vector.h"
#include "platform/render/Material.h"

namespace cs {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  Color ambientLight{0.42f, 0.44f, 0.48f};
  // How strongly the ambient colour lights surfaces; a scene whose ambient colour follows the time
  // of day tunes it to its materials here.
  float ambientIntensity = 1.f;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.62f, 0.70f, 0.78f};
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  MaterialRef skybox;
  // Shadows are drawn up to this distance from the camera.
  float shadowDistance = 20;

  static RenderSettings& Get();
  // Back to the defaults (a fresh sky material included).
  static void Reset();
};

}  // namespace cs
