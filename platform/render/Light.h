#pragma once
// The sun of the store: a directional light shining along its transform's forward axis, with a
// colour, an intensity and shadows. The first enabled one on an active object lights its scene.
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1.f, 0.96f, 0.9f};
  float intensity = 1.f;
  LightShadows shadows = LightShadows::Soft;
  // How dark shadows are: 1 leaves only the ambient light, 0 hides them.
  float shadowStrength = 0.85f;

  // The light that lights the current runtime's scene, or null.
  static Light* sun();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cs
