#pragma once
// A billboard that cycles its pictures: each `changeInterval` seconds the next texture (wrapping)
// becomes its material's main texture, repeated `tiling` times across. With no pictures it only
// counts its timer down. With the developer overlay open, the up and down arrows tune the interval
// by half a second.
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace cs {

class AutoTextureChanger : public Component {
 public:
  static constexpr float kMinInterval = 0.1f;
  static constexpr float kTuningStep = 0.5f;
  std::vector<TextureRef> textures;
  Vector2 tiling{1, 1};
  float changeInterval = 2;
  int currentTextureIndex = 0;
  float timer = 0;

  void Start() override;
  void Update() override;
  // Sets the interval (not below 0.1 s) and restarts the timer with it.
  void SetChangeInterval(float seconds);

 private:
  void Show();
  MeshRenderer* renderer_ = nullptr;
};

}  // namespace cs
