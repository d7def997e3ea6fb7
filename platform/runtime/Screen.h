#pragma once
// The screen the game draws on: its size in pixels, the safe area (inside a phone's notch and
// rounded corners) and whether it may sleep. Headless runs keep a 1280x720 landscape screen.
#include "platform/math/Vector.h"

namespace cs {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // In pixels, origin at the lower-left corner. Defaults to the whole screen.
  static Rect safeArea();
  // Insets from the left, right, bottom and top edges (a simulated notch).
  static void SetSafeAreaInsets(float left, float right, float bottom, float top);
  static constexpr int NeverSleep = -1;
  static int sleepTimeout();
  static void SetSleepTimeout(int value);
};

}  // namespace cs
