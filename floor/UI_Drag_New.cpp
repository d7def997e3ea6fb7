/*
 * Turns pointer movement into look steps. LookBridge polls the surface each frame, calls OnDrag
 * while there is movement and OnEndDrag on the first still frame after it; OnDrag scales the step
 * and passes it to FPL. UIDrag works apart from them.
 */
#include "floor/UI_Drag_New.h"

#include <algorithm>
#include <cmath>

#include "floor/TutorialFlow.h"

namespace cs {

void UI_Drag_New::OnDrag(const PointerEventData& e) {
  isDraging = true;
  dragValue = e.delta / dragValueDivider;
  if (invertVertical) dragValue.y = -dragValue.y;
  if (FPL) FPL->RotateWithTouch(dragValue);
}

void UI_Drag_New::Update() {
  if (!isDraging) dragValue = {};
}

void LookBridge::Update() {
  if (!surface || !drag || !drag->isActiveAndEnabled()) return;
  if (TutorialFlow::HoldsWorldInput()) return;
  Vector2 d = surface->lookDelta();
  PointerEventData e;
  e.delta = d;
  if (d.x != 0 || d.y != 0)
    drag->OnDrag(e);
  else if (drag->isDraging)
    drag->OnEndDrag(e);
}

void UIDrag::OnDrag(const PointerEventData& e) {
  isDraging = true;
  dragValue = std::clamp(dragValue + e.delta.x / dragValueDivider, -1.f, 1.f);
}

void UIDrag::OnPointerDown(const PointerEventData& e) {
  isPressing = true;
  pressValue = std::min(1.f, pressValue + e.delta.x / dragValueDivider);
}

void UIDrag::Update() {
  if (!isDraging) {
    // The fade is per frame: a released value of 1 loses 0.01 each time, about 95 frames, then
    // snaps to 0 once within 0.05.
    if (std::fabs(dragValue) > 0.05f)
      dragValue += dragValue > 0 ? -0.01f : 0.01f;
    else
      dragValue = 0;
  }
  if (!isPressing) {
    if (pressValue > 0.05f)
      pressValue -= 0.01f;
    else
      pressValue = 0;
  }
}

}  // namespace cs
