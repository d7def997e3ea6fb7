#pragma once
// The sun of the store: a directional light shining along its transform's forward axis, with a
// colour, an intensity and shadows. The first enabled one on an active object lights its scene.
// A room light stands for the lamps of a room: everything inside an axis-aligned box of
// `roomSize` centred on its transform is lit from above by its colour and intensity, fading out
// over `roomFade` metres past the box's faces; it casts no shadows. Up to kMaxRoomLights light a
// frame.
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

enum class LightType { Directional, Room };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1.f, 0.96f, 0.9f};
  float intensity = 1.f;
  LightShadows shadows = LightShadows::Soft;
  // How dark shadows are: 1 leaves only the ambient light, 0 hides them.
  float shadowStrength = 0.85f;
  Vector3 roomSize{1, 1, 1};
  float roomFade = 0.4f;

  static constexpr int kMaxRoomLights = 4;

  // The light that lights the current runtime's scene, or null.
  static Light* sun();
  // The first directional light of a list of enabled lights, or null.
  static Light* SunOf(const std::vector<Light*>& lights);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cs
