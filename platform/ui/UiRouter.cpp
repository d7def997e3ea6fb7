/*
 * Pointer input is handled here in two stages. Feed runs at once: it finds the widget under the
 * pointer, keeps one entry per pressed pointer id in pressed_, and turns each phase into calls on
 * queue_. Flush later takes that queue and delivers each call to the handler components of its
 * target, through the runtime's Guard. Because time passes between the stages, Flush checks again
 * that the target still exists and is active. The handler chosen at the press keeps receiving that
 * pointer's events until release, wherever the pointer goes.
 */
#include "platform/ui/UiRouter.h"

#include "platform/log/Debug.h"
#include "platform/ui/HudOrder.h"
#include "platform/ui/RectTransform.h"

namespace cs {

namespace {
// PointerHandler is not a Component, so handlers are found by a cast across from the component to
// the interface.
bool HasEnabledHandler(const GameObject& go) {
  for (auto& c : go.components())
    if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
  return false;
}
// A disabled component does not count. An enabled Graphic with raycastTarget off lets the pointer
// through, unless an enabled handler sits on the same object.
bool StopsPointers(const GameObject& go) {
  for (auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<PointerHandler*>(c.get())) return true;
  }
  return false;
}
}  // namespace

UiRouter& UiRouter::Main() {
  static UiRouter router;
  return router;
}

// The draw order is walked from its end, so what is drawn last, and so lies on top, is tried
// first. Without a running Runtime there is nothing to hit.
GameObject* UiRouter::RaycastTarget(Vector2 p) const {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  std::vector<HudEntry> order = HudDrawOrder(*rt);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject& go = *it->object;
    auto* rect = go.GetComponent<RectTransform>();
    if (!rect || !StopsPointers(go)) continue;
    if (rect->screenRect().Contains(p)) return &go;
  }
  return nullptr;
}

// Climbs from the hit object through its parents, so a press on a label inside a button goes to
// the button. A null hit gives null.
GameObject* UiRouter::HandlerFor(GameObject* hit) const {
  for (GameObject* go = hit; go;) {
    if (HasEnabledHandler(*go)) return go;
    Transform* parent = go->transform().parent();
    go = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

// The press state is copied into the event here, so later changes to the entry in pressed_ do not
// alter calls already queued.
void UiRouter::Queue(Call call, const Pressed& p, int id, Vector2 position, Vector2 delta) {
  PointerEventData d;
  d.pointerId = id;
  d.position = position;
  d.delta = delta;
  d.pressPosition = p.pressPosition;
  d.button = p.button;
  d.dragging = p.dragging;
  queue_.push_back({call, p.target, d});
}

void UiRouter::Feed(const PointerInput& in) {
  switch (in.phase) {
    case PointerPhase::Down: {
      Pressed p;
      GameObject* hit = RaycastTarget(in.position);
      // Kept apart from the target: an image with no handler at or above it stops the press yet
      // has no target, and such a press must not count as one on the world.
      p.overUi = hit != nullptr;
      p.target = Ref<GameObject>(HandlerFor(hit));
      p.pressPosition = p.lastPosition = in.position;
      p.button = in.button;
      // A press selects the widget it lands on, or clears the selection.
      GameObject* target = p.target.get();
      EventSystem::SetSelectedGameObject(target && target->GetComponent<Selectable>() ? target
                                                                                      : nullptr);
      if (p.target) Queue(Call::Down, p, in.pointerId, in.position, {});
      // Stored even when nothing was hit, since the world tap and IsWorldPointer need the entry
      // too.
      pressed_[in.pointerId] = p;
      break;
    }
    case PointerPhase::Move: {
      auto it = pressed_.find(in.pointerId);
      // Movement of a pointer that is not pressed is ignored.
      if (it == pressed_.end()) break;
      Pressed& p = it->second;
      Vector2 delta = in.position - p.lastPosition;
      p.lastPosition = in.position;
      // Measured from the press point, not from the last step, so slow movement adds up. With a
      // threshold of 10, a press at (100, 100) moved to (106, 100) is 6 away and no drag; going on
      // to (106, 108) makes it 10 and the drag begins. It then stays a drag even if the pointer
      // returns.
      if (!p.dragging && (in.position - p.pressPosition).magnitude() >= dragThreshold) {
        p.dragging = true;
        if (p.target) Queue(Call::BeginDrag, p, in.pointerId, in.position, delta);
      }
      // The move that begins a drag sends BeginDrag and then Drag.
      if (p.dragging && p.target) Queue(Call::Drag, p, in.pointerId, in.position, delta);
      break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      auto it = pressed_.find(in.pointerId);
      if (it == pressed_.end()) break;
      // Copied because the erase destroys the entry that the calls below still read.
      Pressed p = it->second;
      pressed_.erase(it);
      Vector2 delta = in.position - p.lastPosition;
      if (p.target) {
        Queue(Call::Up, p, in.pointerId, in.position, delta);
        if (p.dragging) Queue(Call::EndDrag, p, in.pointerId, in.position, delta);
        // A click needs the release to resolve to the same handler as the press. Having dragged
        // does not rule it out; a Cancel does, though it still sends Up and EndDrag.
        if (in.phase == PointerPhase::Up &&
            HandlerFor(RaycastTarget(in.position)) == p.target.get())
          Queue(Call::Click, p, in.pointerId, in.position, delta);
      } else if (!p.overUi && !p.dragging && in.phase == PointerPhase::Up &&
                 !RaycastTarget(in.position)) {
        // A tap that ends over a widget (one that came up meanwhile, an advertisement that
        // covered the game) is not a tap on what lies behind it.
        Queue(Call::WorldTap, p, in.pointerId, in.position, delta);
      }
      break;
    }
  }
}

// An exception from the handler is logged here, so Flush goes on with the rest of its calls.
void UiRouter::TapWorld(Vector2 p) {
  if (!worldTap_) return;
  try {
    worldTap_(p);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The world tap handler failed: ") + e.what());
  }
}

void UiRouter::Flush() {
  // Calls made by handlers (a click that opens a panel under the pointer) wait for the next flush.
  std::vector<Queued> calls = std::move(queue_);
  // A moved-from vector has no promised contents, so it is emptied explicitly before handlers can
  // queue more.
  queue_.clear();
  for (const Queued& q : calls) {
    if (q.call == Call::WorldTap) {
      TapWorld(q.data.position);
      continue;
    }
    GameObject* go = q.target.get();
    // An earlier call in this same flush may have closed the target's panel; its remaining calls
    // are then dropped.
    if (!go || !go->activeInHierarchy()) continue;
    // Handlers may add or remove components, which would upset a loop over the live list, so
    // references are collected first.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components())
      if (dynamic_cast<PointerHandler*>(c.get())) comps.emplace_back(c.get());
    for (auto& ref : comps) {
      Component* c = ref.get();
      // Checked before each handler, as the one before it may have disabled this component or
      // deactivated the object.
      if (!c || !c->enabled() || !go->activeInHierarchy()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c);
      const PointerEventData& d = q.data;
      Runtime& rt = go->runtime();
      switch (q.call) {
        case Call::Down:
          rt.Guard(*c, "OnPointerDown", [&] { h->OnPointerDown(d); });
          break;
        case Call::Up:
          rt.Guard(*c, "OnPointerUp", [&] { h->OnPointerUp(d); });
          break;
        case Call::Click:
          rt.Guard(*c, "OnPointerClick", [&] { h->OnPointerClick(d); });
          break;
        case Call::BeginDrag:
          rt.Guard(*c, "OnBeginDrag", [&] { h->OnBeginDrag(d); });
          break;
        case Call::Drag:
          rt.Guard(*c, "OnDrag", [&] { h->OnDrag(d); });
          break;
        case Call::EndDrag:
          rt.Guard(*c, "OnEndDrag", [&] { h->OnEndDrag(d); });
          break;
        case Call::WorldTap:
          break;
      }
    }
  }
}

// The world tap handler stays set. A forgotten press gets no Up or EndDrag, and later moves of its
// pointer are ignored until the next Down.
void UiRouter::Reset() {
  pressed_.clear();
  queue_.clear();
}

GameObject* UiRouter::PressTarget(int id) const {
  auto it = pressed_.find(id);
  return it == pressed_.end() ? nullptr : it->second.target.get();
}

// Asks overUi rather than the target, so a press on a widget without a handler is not taken for
// one on the world.
bool UiRouter::IsWorldPointer(int id) const {
  auto it = pressed_.find(id);
  return it != pressed_.end() && !it->second.overUi;
}

bool UiRouter::IsDragging(int id) const {
  auto it = pressed_.find(id);
  return it != pressed_.end() && it->second.dragging;
}

}  // namespace cs
