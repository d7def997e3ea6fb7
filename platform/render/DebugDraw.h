#pragma once
// Lines drawn over the scene for one frame (collider and navmesh views), on the current runtime's
// list (RenderLists::debugLines; backends that know their runtime add to it directly). Anyone may
// add lines; the renderer draws and clears them each frame, the headless run just clears them.
#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/RenderLists.h"

namespace cs {

class DebugDraw {
 public:
  using Line = DebugLine;
  static void AddLine(Vector3 a, Vector3 b, Color color);
  static const std::vector<Line>& lines();
  static void Clear();
  // Toggled by a key in window mode.
  static bool enabled();
  static void SetEnabled(bool on);
};

}  // namespace cs
