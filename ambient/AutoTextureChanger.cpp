#include "ambient/AutoTextureChanger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hud/DeveloperOverlay.h"
#include "platform/input/Input.h"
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
  // A developer aid: the arrows also walk the player, so they tune only with the overlay open.
  if (DeveloperOverlay::IsOpen()) {
    if (Input::GetKeyDown(KeyCode::UpArrow)) SetChangeInterval(changeInterval + kTuningStep);
    if (Input::GetKeyDown(KeyCode::DownArrow)) SetChangeInterval(changeInterval - kTuningStep);
  }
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
  if (!renderer_) return;
  Material& m = renderer_->material();
  m.mainTexture = textures[static_cast<size_t>(currentTextureIndex)];
  m.SetTextureScale("_MainTex", tiling);
}

}  // namespace cs
