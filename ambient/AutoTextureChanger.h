#pragma once
// A billboard that cycles its pictures: each `changeInterval` seconds the next texture (wrapping)
// becomes its material's main texture. With no pictures it only counts its timer down.
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace cs {

class AutoTextureChanger : public Component {
 public:
  static constexpr float kMinInterval = 0.1f;
  std::vector<TextureRef> textures;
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

// Spins its object 100 degrees a second about the vertical axis (an offer's marker). The angle is
// kept within a turn so a long session spins as smoothly as its first minute.
class Rotate : public Component {
 public:
  static constexpr float kDegreesPerSecond = 100;
  Vector3 angle;

  void Start() override;
  void Update() override;
};

}  // namespace cs
