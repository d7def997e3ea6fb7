#pragma once
// Lines drawn over the scene for one frame (collider and navmesh views). Anyone may add lines;
// the renderer draws and clears them each frame, the headless run just clears them.
#include <vector>

#include "platform/math/Vector.h"

namespace cs {

class DebugDraw {
 public:
  struct Line {
    Vector3 a, b;
    Color color;
  };
  static void AddLine(Vector3 a, Vector3 b, Color color);
  static const std::vector<Line>& lines();
  static void Clear();
  // Toggled by a key in window mode.
  static bool enabled();
  static void SetEnabled(bool on);
};

}  // namespace cs
