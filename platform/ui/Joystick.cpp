/*
 * Turns one finger's press and drag into a vector no longer than 1 and publishes it on two axes of
 * the shared InputState. A press claims the pointer and fixes the origin, MoveTo recomputes the
 * value from there, and Release zeroes it.
 */
#include "platform/ui/Joystick.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace cs {

float Joystick::CanvasScale() const {
  auto* rt = GetComponent<RectTransform>();
  Canvas* c = rt ? rt->canvas() : nullptr;
  return c ? c->scaleFactor() : 1.f;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  if (held_) return;  // a second finger on the pad does not take over
  held_ = true;
  pointer_ = e.pointerId;
  auto* rt = GetComponent<RectTransform>();
  origin_ = floating || !rt ? e.position : rt->screenRect().center();
  if (RectTransform* bg = background.get()) {
    backgroundHome_ = bg->anchoredPosition;
    // Pointer positions are in screen units and anchoredPosition in canvas units, hence the
    // division.
    if (floating) bg->anchoredPosition += (e.position - bg->screenRect().center()) / CanvasScale();
  }
  MoveTo(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (held_ && e.pointerId == pointer_) MoveTo(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId == pointer_) Release();
}

void Joystick::MoveTo(Vector2 p) {
  // With radius 50 and scale 2, r is 100; a finger 150 to the right gives 1.5, clamped to 1, and
  // the knob moves 50.
  float r = radius * CanvasScale();
  Vector2 off = r > 0 ? (p - origin_) / r : Vector2{};
  float len = off.magnitude();
  if (len > 1) off = off / len, len = 1;
  // Inside the dead zone the axes read zero, yet the knob still follows the finger through off.
  value_ = len < deadZone ? Vector2{} : off;
  auto& axes = InputState::Get().virtualAxes;
  axes[horizontalAxis] = value_.x;
  axes[verticalAxis] = value_.y;
  if (RectTransform* knob = handle.get()) knob->anchoredPosition = off * radius;
}

void Joystick::Release() {
  if (held_) {
    auto& axes = InputState::Get().virtualAxes;
    axes[horizontalAxis] = 0;
    axes[verticalAxis] = 0;
    // The base goes home only from where a finger moved it: a stick hidden while nobody holds
    // it stays where it stands.
    if (RectTransform* bg = background.get(); bg && floating)
      bg->anchoredPosition = backgroundHome_;
  }
  held_ = false;
  pointer_ = -1;
  value_ = {};
  if (RectTransform* knob = handle.get()) knob->anchoredPosition = {};
}

}  // namespace cs
