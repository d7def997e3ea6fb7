#pragma once
// The look surface: a full-screen drag area whose drag steps turn the view.
#include "floor/FirstPersonLook.h"
#include "platform/ui/LookSurface.h"
#include "platform/ui/Widgets.h"

namespace cs {

class UI_Drag_New : public Component, public PointerHandler {
 public:
  float dragValueDivider = 1;  // screen pixels per degree
  // Dragging up tilts the view down instead of up.
  bool invertVertical = false;
  Vector2 dragValue;
  bool isDraging = false;
  Ref<FirstPersonLook> FPL;

  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData&) override { isDraging = false; }
  void Update() override;
};

// Feeds the look surface's movement (finger drags, right-mouse drags, the right stick) to the
// drag component as drag steps, so every way of looking goes through the same turn.
class LookBridge : public Component {
 public:
  Ref<LookSurface> surface;
  Ref<UI_Drag_New> drag;
  void Update() override;
};

// A stand-alone drag area whose values decay back to zero when released.
class UIDrag : public Component, public PointerHandler {
 public:
  float dragValueDivider = 1;
  float dragValue = 0;
  float pressValue = 0;
  bool isDraging = false;
  bool isPressing = false;

  void OnDrag(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData&) override { isPressing = false; }
  void OnEndDrag(const PointerEventData&) override { isDraging = false; }
  void Update() override;
};

}  // namespace cs
