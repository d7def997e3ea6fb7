#include "hud/DeveloperOverlay.h"

#include <cstdio>

#include "platform/render/DebugDraw.h"
#include "platform/runtime/Runtime.h"

namespace cs {

bool DeveloperOverlay::IsOpen() {
  return DebugDraw::enabled();
}

void DeveloperOverlay::SetOpen(bool open) {
  DebugDraw::SetEnabled(open);
}

void DeveloperOverlay::Update() {
  bool open = IsOpen();
  if (panel && panel->activeSelf() != open) panel->SetActive(open);
  if (!open || !frameText) return;
  // Smoothed over about half a second so the figure can be read.
  float ms = Time::unscaledDeltaTime() * 1000;
  smoothed_ += (ms - smoothed_) * 0.05f;
  char line[64];
  std::snprintf(line, sizeof line, "frame %.1f ms", static_cast<double>(smoothed_));
  frameText->text = line;
}

}  // namespace cs
