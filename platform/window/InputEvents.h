#pragma once
// The window's events as the game consumes them, in screen pixels (origin lower-left), with no
// SDL in sight: keys, mouse, wheel, fingers, gamepad, focus and size. The window turns SDL's
// events into these and hands them to an InputEvents, which writes the input state, feeds the
// HUD's pointer router and pauses the game; a replay hands the recorded ones to another
// InputEvents and the game sees the same input, frame by frame.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/input/Input.h"
#include "platform/input/PointerFeed.h"
#include "platform/window/PauseTracker.h"

namespace cs {

class Runtime;

struct InputEvent {
  enum class Kind {
    mouseMotion,     // position, delta
    mouseButton,     // button 0-2, down, position
    wheel,           // delta
    fingerDown,      // finger, position
    fingerMotion,    // finger, position
    fingerUp,        // finger, position
    key,             // key, down
    gamepadButton,   // button, down
    gamepadAxis,     // axis 0-3 (left x, left y, right x, right y), value in [-1, 1]
    gamepadPresent,  // down: whether a gamepad is connected now
    focus,           // down: focused
    minimised,       // down: minimised
    screenSize,      // position: the drawable's width and height
  };
  Kind kind = Kind::key;
  int code = 0;  // button, key, axis
  bool down = false;
  int64_t finger = 0;
  Vector2 position;
  Vector2 delta;
  float value = 0;

  static InputEvent Of(Kind kind, int code = 0, bool down = false) {
    InputEvent e;
    e.kind = kind, e.code = code, e.down = down;
    return e;
  }

  nlohmann::json ToJson() const;
  // Null for a line that is not an event of a kind above.
  static std::optional<InputEvent> FromJson(const nlohmann::json& j);
};

class InputEvents {
 public:
  InputEvents(Runtime& runtime, PointerSink* pointers);

  // Before each frame's events (a touch that began and ended in one frame ends now).
  void BeginFrame() { feed_.BeginEvents(); }
  void Apply(const InputEvent& e);
  bool paused() const { return pause_.paused(); }

  // Sees every event applied (a recording keeps them).
  std::function<void(const InputEvent&)> observer;

 private:
  void SetPaused(std::optional<bool> change);

  Runtime& rt_;
  PointerFeed feed_;
  PauseTracker pause_;
};

}  // namespace cs
