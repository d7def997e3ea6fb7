#pragma once
// Turns the window's mouse and finger events into the input state game code reads (touches with
// phases, mouse buttons, scroll) and into pointer events for the HUD. On a desktop the left mouse
// button acts as touch 0, so touch-driven HUD code works with a mouse. Knows nothing of SDL, so
// it runs the same under tests.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/math/Vector.h"

namespace cs {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
  int pointerId = 0;
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;  // screen pixels, origin lower-left
  int button = 0;
};

// Whoever routes pointer events (the HUD's router).
class PointerSink {
 public:
  virtual ~PointerSink() = default;
  virtual void Feed(const PointerInput& input) = 0;
};

class PointerFeed {
 public:
  static constexpr int kMousePointer = 0;

  explicit PointerFeed(PointerSink* sink = nullptr) : sink_(sink) {}
  void SetSink(PointerSink* sink) { sink_ = sink; }

  // Call before each frame's events: a touch that began and ended within one frame was shown
  // as Began for that frame and is Ended now.
  void BeginEvents();
  void MouseMotion(Vector2 position, Vector2 delta);
  // Buttons: 0 left, 1 right, 2 middle.
  void MouseButton(int button, bool down, Vector2 position);
  void Wheel(Vector2 delta);
  void FingerDown(int64_t finger, Vector2 position);
  void FingerMotion(int64_t finger, Vector2 position);
  void FingerUp(int64_t finger, Vector2 position);
  // Every pointer lets go without a click (focus lost).
  void CancelAll();

 private:
  int FreeTouchId() const;
  void TouchDown(int id, Vector2 p);
  void TouchMove(int id, Vector2 p);
  void TouchUp(int id, Vector2 p, bool cancel);
  void Send(int id, PointerPhase phase, Vector2 p, int button = 0);

  PointerSink* sink_;
  std::map<int64_t, int> fingers_;  // the device's finger ids to our touch ids
  std::vector<int> endNextFrame_;
  bool mouseTouch_ = false;
};

}  // namespace cs
