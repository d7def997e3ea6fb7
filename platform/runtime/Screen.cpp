/*
 * Holds one process-wide screen record behind static accessors; the setters clamp, so the size
 * stays at least 1x1 and insets are not negative.
 */
#include "platform/runtime/Screen.h"

#include <algorithm>

namespace cs {

namespace {
struct ScreenState {
  int width = 1280, height = 720;
  float left = 0, right = 0, bottom = 0, top = 0;
  int sleepTimeout = -2;  // system setting
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() {
  return S().width;
}
int Screen::height() {
  return S().height;
}
void Screen::SetSize(int w, int h) {
  S().width = std::max(w, 1);
  S().height = std::max(h, 1);
}
// Insets are not checked against the size, so oversized ones end as zero width or height here. On
// 1280 pixels, insets of 100 left and 50 right give x 100 and width 1130.
Rect Screen::safeArea() {
  auto& s = S();
  return {s.left, s.bottom, std::max(0.f, s.width - s.left - s.right),
          std::max(0.f, s.height - s.bottom - s.top)};
}
void Screen::SetSafeAreaInsets(float l, float r, float b, float t) {
  auto& s = S();
  s.left = std::max(l, 0.f), s.right = std::max(r, 0.f), s.bottom = std::max(b, 0.f);
  s.top = std::max(t, 0.f);
}
int Screen::sleepTimeout() {
  return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int v) {
  S().sleepTimeout = v;
}

}  // namespace cs
