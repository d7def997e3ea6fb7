/*
 * Flattens the active object tree into one bottom-to-top list: the root canvases are picked and
 * sorted first, then each one's subtree is appended depth first.
 */
#include "platform/ui/HudOrder.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace cs {

std::vector<Canvas*> RootCanvases(const Runtime& runtime) {
  std::vector<Canvas*> out;
  for (GameObject* go : runtime.objects()) {
    if (!go->activeInHierarchy()) continue;
    auto* canvas = go->GetComponent<Canvas>();
    // A canvas standing in the scene is drawn with it and takes no pointer.
    if (!canvas || !canvas->enabled() || canvas->worldSpace()) continue;
    // Any Canvas above counts, even a disabled one, so a canvas below a switched-off canvas does
    // not become a root itself.
    bool nested = false;
    for (Transform* p = go->transform().parent(); p && !nested; p = p->parent())
      nested = p->gameObject().GetComponent<Canvas>() != nullptr;
    if (!nested) out.push_back(canvas);
  }
  // Stable, so canvases with equal sortingOrder keep their order from runtime.objects().
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

namespace {
// A nested canvas gets no entry of its own kind: its objects still carry the outer root.
void Walk(GameObject& go, Canvas* canvas, std::vector<HudEntry>& out) {
  if (!go.activeInHierarchy()) return;
  out.push_back({&go, canvas});
  Transform& t = go.transform();
  for (int i = 0, n = t.childCount(); i < n; ++i) Walk(t.GetChild(i).gameObject(), canvas, out);
}
}  // namespace

std::vector<HudEntry> HudDrawOrder(const Runtime& runtime) {
  std::vector<HudEntry> out;
  for (Canvas* c : RootCanvases(runtime)) Walk(c->gameObject(), c, out);
  return out;
}

}  // namespace cs
