#include "ambient/AutoTextureChanger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void AutoTextureChanger::Start() {
  renderer_ = gameObject().GetComponent<MeshRenderer>();
  if (textures.empty()) return;
  currentTextureIndex = std::clamp(currentTextureIndex, 0, static_cast<int>(textures.size()) - 1);
  Show();
  timer = changeInterval;
}

void AutoTextureChanger::Update() {
  timer -= Time::deltaTime();
  // With no pictures there is nothing to advance to.
  if (timer > 0 || textures.empty()) return;
  currentTextureIndex = (currentTextureIndex + 1) % static_cast<int>(textures.size());
  Show();
  timer = changeInterval;
}

void AutoTextureChanger::SetChangeInterval(float seconds) {
  changeInterval = std::max(kMinInterval, seconds);
  timer = changeInterval;
  Debug::Log("Change interval set to: " + std::to_string(changeInterval));
}

void AutoTextureChanger::Show() {
  if (renderer_)
    renderer_->material().mainTexture = textures[static_cast<size_t>(currentTextureIndex)];
}

void Rotate::Start() {
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  angle.y = std::fmod(angle.y + kDegreesPerSecond * Time::deltaTime(), 360.f);
  transform().SetEulerAngles(angle);
}

}  // namespace cs
