#pragma once
// Where looking around comes from: put it on a HUD area (often the right part of the screen).
// lookDelta() is this frame's look movement in pixels, gathered from fingers dragged on the area,
// drags that started over no widget at all, the mouse moved with the right button held and the
// gamepad's right stick. A tap on the area (no drag) goes on to the world, as if the area were
// not there.
#include "platform/ui/Widgets.h"

namespace cs {

class UiRouter;

class LookSurface : public Component, public PointerHandler {
 public:
  // Scales the mouse's movement only: a finger dragged on the glass keeps one pixel a pixel, and
  // the stick has stickSpeed.
  float sensitivity = 1;
  // Pixels per second at full stick.
  float stickSpeed = 900;
  bool worldDrags = true;
  bool rightMouseDrags = true;
  // A panel has the player: the right mouse button and the stick turn nothing (a finger on the
  // panel never reaches the surface).
  bool heldStill = false;
  // Null: the window's router.
  UiRouter* router = nullptr;

  // y up: dragging upwards gives a positive y.
  Vector2 lookDelta() const;

  void OnPointerClick(const PointerEventData& e) override;

 private:
  UiRouter& Router() const;
};

}  // namespace cs
