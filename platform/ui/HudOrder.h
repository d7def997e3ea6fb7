#pragma once
// The order the HUD is drawn in, which is also the order pointer hits are decided in: canvases
// by sortingOrder (then creation), and inside a canvas its active objects parent first, children
// in sibling order. What is drawn last is on top.
#include <vector>

namespace cs {

class Canvas;
class GameObject;
class Runtime;

struct HudEntry {
  GameObject* object;
  Canvas* canvas;  // the root canvas it belongs to
};

// Root screen-space canvases (no canvas above them) that are enabled on active objects, bottom
// first.
std::vector<Canvas*> RootCanvases(const Runtime& runtime);
// Every active object under the root canvases, in drawing order, the canvas objects included.
std::vector<HudEntry> HudDrawOrder(const Runtime& runtime);

}  // namespace cs
