#pragma once
// The street's small movements, each on the object the store scene gives it: a texture that
// scrolls, an awning that ripples in the wind, icons that turn to face the camera and a marker
// that spins. Each value that grows with time is kept within its period (an offset within one
// repeat of the texture, an angle within a turn, the wave's phase within one wave), so a long
// session looks as smooth as its first minute.
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace cs {

class Camera;

// Slides its object's texture along x, `scrollSpeed` repeats a second.
class TextureScroller : public Component {
 public:
  float scrollSpeed = 1;
  Vector2 offset;

  void Start() override;
  void Update() override;

 private:
  MeshRenderer* renderer_ = nullptr;
};

// Ripples its object's surface: each vertex (x, y, z) of its mesh is drawn lifted to
// y + waveAmplitude * sin((t * waveSpeed + x) * waveFrequency), t the seconds since start. The lift
// is done as the mesh is drawn, through this object's own material, so another object drawn with
// the same mesh stays flat and the mesh is never rebuilt.
class WindWaveEffect : public Component {
 public:
  float waveAmplitude = 0.5f;
  float waveFrequency = 1;
  float waveSpeed = 1;

  void Start() override;
  void Update() override;
  // t * waveSpeed, kept within one wave (2 pi / waveFrequency).
  float phase() const { return phase_; }

 private:
  void Apply();
  MeshRenderer* renderer_ = nullptr;
  float phase_ = 0;
};

// Keeps an icon facing the camera while it stays upright: only its turn about the vertical axis
// follows the camera.
class ImageRotation : public Component {
 public:
  Camera* mainCamera = nullptr;

  void OnEnable() override;
  void Update() override;
};

// Spins its object 100 degrees a second about the vertical axis (an offer's marker).
class Rotate : public Component {
 public:
  static constexpr float kDegreesPerSecond = 100;
  Vector3 angle;

  void Start() override;
  void Update() override;
};

}  // namespace cs
