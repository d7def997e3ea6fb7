/*
 * Sums the frame's look movement afresh on each call, so asking twice moves nothing twice, and
 * hands undragged clicks to the same router that decides which fingers count.
 */
#include "platform/ui/LookSurface.h"

#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRouter.h"

namespace cs {

UiRouter& LookSurface::Router() const {
  return router ? *router : UiRouter::Main();
}

Vector2 LookSurface::lookDelta() const {
  const InputState& in = InputState::Get();
  if (in.covered()) return {};
  UiRouter& r = Router();
  Vector2 d;
  for (const Touch& t : in.touches) {
    GameObject* owner = r.PressTarget(t.fingerId);
    bool mine = owner == &gameObject() || (worldDrags && !owner && r.IsWorldPointer(t.fingerId));
    if (mine) d += t.deltaPosition;
  }
  if (heldStill) return d;
  if (rightMouseDrags && in.mouseLive(1)) d += in.mouseDelta * sensitivity;
  // The stick is a rate, unlike the per-frame deltas above, hence the time factor: full stick at
  // 900 over 0.02 s adds 18 pixels.
  d += in.gamepadRightStick * (stickSpeed * Time::unscaledDeltaTime());
  return d;
}

void LookSurface::OnPointerClick(const PointerEventData& e) {
  if (!e.dragging) Router().TapWorld(e.position);
}

}  // namespace cs
