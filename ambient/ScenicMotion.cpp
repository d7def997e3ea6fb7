/*
 * Drives small motions frame by frame. The scroll, the wave and the spin each add the frame's time
 * to a stored value, wrap it and write it to the object's material or transform. The icon's turn
 * is worked out afresh from the camera's position instead. The two material effects write nothing
 * when Start found no renderer.
 */
#include "ambient/ScenicMotion.h"

#include <cmath>
#include <numbers>

#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {

// v modulo period, in [0, period).
float Wrap(float v, float period) {
  // fmod keeps the sign of v, so a negative speed needs the added period: -0.25 with period 1
  // gives 0.75.
  float w = std::fmod(v, period);
  return w < 0 ? w + period : w;
}

}  // namespace

void TextureScroller::Start() {
  renderer_ = gameObject().GetComponent<MeshRenderer>();
  if (!renderer_) {
    Debug::LogError("TextureScroller: no renderer on " + gameObject().name());
    return;
  }
  offset = renderer_->material().GetTextureOffset("_MainTex");
}

void TextureScroller::Update() {
  if (!renderer_) return;
  // The texture repeats, so an offset of 1 looks as an offset of 0.
  offset.x = Wrap(offset.x + Time::deltaTime() * scrollSpeed, 1);
  renderer_->material().SetTextureOffset("_MainTex", offset);
}

void WindWaveEffect::Start() {
  renderer_ = gameObject().GetComponent<MeshRenderer>();
  if (!renderer_) Debug::LogError("WindWaveEffect: no renderer on " + gameObject().name());
  phase_ = 0;
  Apply();
}

void WindWaveEffect::Update() {
  // Summed from frame times, so a change of waveSpeed alters the pace from here on without a jump
  // in the wave.
  phase_ += Time::deltaTime() * waveSpeed;
  // sin((phase + x) * f) repeats when the phase grows by 2 pi / f.
  if (waveFrequency != 0)
    phase_ = Wrap(phase_, 2 * std::numbers::pi_v<float> / std::fabs(waveFrequency));
  Apply();
}

void WindWaveEffect::Apply() {
  if (!renderer_) return;
  renderer_->material().ripple = {waveAmplitude, waveFrequency, phase_};
}

void ImageRotation::OnEnable() {
  mainCamera = Camera::main();
}

void ImageRotation::Update() {
  if (!mainCamera) mainCamera = Camera::main();
  if (!mainCamera) return;
  Vector3 to = mainCamera->transform().position() - transform().position();
  // With the camera within 0.0001 of straight above or below there is no direction to face, so the
  // last turn stays.
  if (to.x * to.x + to.z * to.z < 1e-8f) return;
  // x comes first because the turn is measured from +z: a camera towards +z gives 0 degrees, one
  // towards +x gives 90.
  float yaw = std::atan2(to.x, to.z) * 180 / std::numbers::pi_v<float>;
  transform().SetRotation(Quaternion::Euler(0, yaw, 0));
}

void Rotate::Start() {
  // Starts from the object's own angles, so its x and z tilt are kept while y spins.
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  angle.y = Wrap(angle.y + kDegreesPerSecond * Time::deltaTime(), 360.f);
  transform().SetEulerAngles(angle);
}

}  // namespace cs
