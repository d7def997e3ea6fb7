#include "hud/DeveloperOverlay.h"

#include <cstdio>

#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void DeveloperOverlay::SetOpen(bool open) {
  open_ = open;
  if (panel) panel->SetActive(open);
}

void DeveloperOverlay::Update() {
  if (Input::GetKeyDown(KeyCode::F3)) SetOpen(!open_);
  if (!open_ || !frameText) return;
  // Smoothed over about half a second so the figure can be read.
  float ms = Time::unscaledDeltaTime() * 1000;
  smoothed_ += (ms - smoothed_) * 0.05f;
  char line[64];
  std::snprintf(line, sizeof line, "frame %.1f ms", static_cast<double>(smoothed_));
  frameText->text = line;
}

}  // namespace cs
