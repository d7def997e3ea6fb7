#include "platform/render/DebugDraw.h"

namespace cs {

namespace {
std::vector<DebugDraw::Line>& Lines() {
  static std::vector<DebugDraw::Line> lines;
  return lines;
}
bool on = false;
}  // namespace

void DebugDraw::AddLine(Vector3 a, Vector3 b, Color color) {
  if (on) Lines().push_back({a, b, color});
}
const std::vector<DebugDraw::Line>& DebugDraw::lines() {
  return Lines();
}
void DebugDraw::Clear() {
  Lines().clear();
}
bool DebugDraw::enabled() {
  return on;
}
void DebugDraw::SetEnabled(bool enabled) {
  on = enabled;
}

}  // namespace cs
