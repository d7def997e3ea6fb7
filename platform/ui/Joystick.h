#pragma once
// The on-screen joystick: put it on a HUD area; a finger pressed there and dragged sets the
// axes "Horizontal" and "Vertical" (Input::GetAxis adds the keyboard and gamepad on top).
// A floating joystick centres itself where the finger lands; a fixed one on its own rectangle.
#include <string>

#include "platform/ui/Widgets.h"

namespace cs {

class RectTransform;

class Joystick : public Component, public PointerHandler {
 public:
  // Canvas units the finger travels for a full push.
  float radius = 120;
  // Pushes smaller than this fraction read as zero.
  float deadZone = 0.08f;
  bool floating = true;
  // Optional visuals: the base moves to the press point (floating), the knob follows the finger.
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  // The current push, each axis in [-1, 1], length at most 1.
  Vector2 value() const { return value_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override { Release(); }

 private:
  void MoveTo(Vector2 screenPoint);
  void Release();
  float CanvasScale() const;
  Vector2 origin_;
  Vector2 backgroundHome_;
  bool held_ = false;
  int pointer_ = -1;
  Vector2 value_;
};

}  // namespace cs
