/*
 * Answers two read-only queries about the HUD's layout: one lists the enabled buttons of two
 * canvases, the other measures a single named widget. Both read the widget's screen rectangle at
 * the moment of the call, so an answer describes the layout as it then stands.
 */
#include "app/HudCommands.h"

#include "app/ObjectLookup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRouter.h"
#include "platform/ui/Widgets.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

// Climbs from the hit object through its parents, so a hit on a label inside the button counts as
// the button. A null hit gives false.
bool AtOrBelow(const GameObject* hit, const GameObject& button) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &button) return true;
  return false;
}

}  // namespace

void RegisterHudCommands(ScriptDriver& driver) {
  driver.Register("buttons", [](const ScriptDriver::Args&, const std::string&) {
    json out = json::array();
    for (const char* canvasName : {"HUDCanvas", "AdOverlay"}) {
      GameObject* canvas = GameObject::Find(canvasName);
      // A canvas that isn't found is skipped, so the answer may be an empty list but not an error.
      if (!canvas) continue;
      for (Button* b : canvas->GetComponentsInChildren<Button>()) {
        if (!b->isActiveAndEnabled()) continue;
        auto* rt = b->GetComponent<RectTransform>();
        if (!rt || !rt->canvas() || rt->canvas()->worldSpace()) continue;
        Rect r = rt->screenRect();
        float scale = rt->canvas()->scaleFactor();
        GameObject& go = b->gameObject();
        // Sizes come in screen pixels and in canvas units: 300 pixels wide at scale 1.5 is 200
        // units. Reachable tests the centre point alone, so a button can be interactable yet
        // unreachable when something else takes the ray there.
        out.push_back({{"name", go.name()},
                       {"path", go.path()},
                       {"x", r.x},
                       {"y", r.y},
                       {"w", r.width},
                       {"h", r.height},
                       {"unitsW", r.width / scale},
                       {"unitsH", r.height / scale},
                       {"interactable", b->IsInteractable()},
                       {"reachable", AtOrBelow(UiRouter::Main().RaycastTarget(r.center()), go)}});
      }
    }
    return ScriptDriver::Value(std::move(out));
  });
  driver.Register("rect", [](const ScriptDriver::Args& a, const std::string& rest) {
    if (a.empty()) throw CommandError("rect NAME");
    GameObject& go = FindObject(rest);
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) throw CommandError("object '" + rest + "' is not a HUD widget");
    Rect r = rt->screenRect();
    // An inactive widget still gets its rectangle, with shown false.
    return ScriptDriver::Value({{"x", r.x},
                                {"y", r.y},
                                {"w", r.width},
                                {"h", r.height},
                                {"shown", go.activeInHierarchy()}});
  });
}

}  // namespace cs
