/*
 * Forwards to the current runtime's debug line list. Adding, clearing and switching do nothing
 * when there is no current list, while the two readers go through Current() without that check.
 */
#include "platform/render/DebugDraw.h"

namespace cs {

void DebugDraw::AddLine(Vector3 a, Vector3 b, Color color) {
  if (RenderLists* lists = RenderLists::CurrentOrNull()) lists->debugLines.Add(a, b, color);
}
const std::vector<DebugDraw::Line>& DebugDraw::lines() {
  return RenderLists::Current().debugLines.lines();
}
void DebugDraw::Clear() {
  if (RenderLists* lists = RenderLists::CurrentOrNull()) lists->debugLines.Clear();
}
bool DebugDraw::enabled() {
  return RenderLists::Current().debugLines.enabled();
}
void DebugDraw::SetEnabled(bool on) {
  if (RenderLists* lists = RenderLists::CurrentOrNull()) lists->debugLines.SetEnabled(on);
}

}  // namespace cs
