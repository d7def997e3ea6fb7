#pragma once
// Pointer routing for the HUD. Each press is decided against the HUD as the player sees it: the
// topmost widget under the pointer that stops pointers (a Graphic with raycastTarget, or any
// object with an enabled PointerHandler) takes it, and its events go to the nearest object at or
// above it that has PointerHandler components. Such a press never reaches the world. A tap
// (press and release without dragging) over no widget goes to the world tap handler instead,
// which the physics side sets to cast a ray through the pixel.
//
// Feed() decides targets at once; the handler calls wait for Flush(), which the frame runs in
// its late step (the router is a runtime module), so handlers run inside a frame and any objects
// they destroy go at the frame's end like every other destroy.
#include <functional>
#include <map>
#include <vector>

#include "platform/input/PointerFeed.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Widgets.h"

namespace cs {

class UiRouter : public RuntimeModule, public PointerSink {
 public:
  // The router the window feeds.
  static UiRouter& Main();

  void Feed(const PointerInput& input) override;
  void Flush();
  void OnLateFrame() override { Flush(); }
  void OnSceneUnloading() override { Reset(); }
  // Forgets pressed pointers and queued calls.
  void Reset();

  void SetWorldTapHandler(std::function<void(Vector2 screenPoint)> handler) {
    worldTap_ = std::move(handler);
  }
  // Calls the world tap handler now (a look surface passes its taps on with this).
  void TapWorld(Vector2 screenPoint);

  // The topmost widget at a point that stops pointers, or null.
  GameObject* RaycastTarget(Vector2 screenPoint) const;
  bool IsPointerOverUi(Vector2 screenPoint) const { return RaycastTarget(screenPoint) != nullptr; }
  // The object receiving a pressed pointer's events, or null.
  GameObject* PressTarget(int pointerId) const;
  // A pressed pointer that went down over no widget.
  bool IsWorldPointer(int pointerId) const;
  bool IsDragging(int pointerId) const;

  // Pixels a pointer must move before its press counts as a drag.
  float dragThreshold = 10;

 private:
  enum class Call { Down, Up, Click, BeginDrag, Drag, EndDrag, WorldTap };
  struct Pressed {
    Ref<GameObject> target;
    bool overUi = false;
    bool dragging = false;
    Vector2 pressPosition, lastPosition;
    int button = 0;
  };
  struct Queued {
    Call call;
    Ref<GameObject> target;
    PointerEventData data;
  };
  GameObject* HandlerFor(GameObject* hit) const;
  void Queue(Call call, const Pressed& p, int id, Vector2 position, Vector2 delta);

  std::map<int, Pressed> pressed_;
  std::vector<Queued> queue_;
  std::function<void(Vector2)> worldTap_;
};

}  // namespace cs
