#pragma once
// What the player is doing with touch, mouse, keyboard and gamepad, as game code reads it.
// Backends (SDL in window mode, the script driver headless) write into InputState; the runtime
// clears the per-frame parts at the end of every frame.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"

namespace cs {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin at the lower-left corner
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Period,
  LeftShift,
  RightShift,
  LeftControl,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// Buttons of a connected gamepad, by position (South is A on most pads).
enum class GamepadButton {
  South,
  East,
  West,
  North,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

class InputState {
 public:
  static InputState& Get();

  // Touches of this frame.
  std::vector<Touch> touches;
  Vector2 mousePosition;
  // How far the mouse moved this frame, in pixels (y up).
  Vector2 mouseDelta;
  Vector2 scrollDelta;
  std::array<bool, 3> mouseHeld{};
  std::array<bool, 3> mouseDown{};
  std::array<bool, 3> mouseUp{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyUp{};
  // Axis sources: the on-screen joystick writes "Horizontal"/"Vertical" here; the gamepad's
  // left stick likewise; keyboard keys are added when the axis is read.
  std::unordered_map<std::string, float> virtualAxes;
  Vector2 gamepadLeftStick;
  Vector2 gamepadRightStick;
  bool gamepadConnected = false;
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> gamepadHeld{};
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> gamepadDown{};
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> gamepadUp{};
  // How many full-screen overlays (an advertisement) cover the game now: while any does, what
  // game code reads through Input, and the look, is still, and only the overlay's own widgets
  // answer the pointer.
  int screenCovers = 0;
  bool covered() const { return screenCovers > 0; }
  // An overlay starts or stops covering the game. What is held as a cover starts was pressed for
  // the game: it acts neither on the overlay nor, once it has gone, on the game until it is let
  // go and pressed again.
  void Cover();
  void Uncover();
  // Held, and pressed since the last cover began.
  bool keyLive(KeyCode k) const;
  bool mouseLive(int button) const;
  bool gamepadLive(GamepadButton b) const;

  void PressKey(KeyCode k);
  void ReleaseKey(KeyCode k);
  void PressMouse(int button);
  void ReleaseMouse(int button);
  void PressGamepad(GamepadButton b);
  void ReleaseGamepad(GamepadButton b);
  // Lets go of every key, button and touch (the window lost focus mid-press).
  void ReleaseAll();
  // End of frame: down/up flags and the scroll clear, ended touches go, began ones settle.
  void EndFrame();
  void Reset();

 private:
  std::array<bool, 3> mouseStale_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyStale_{};
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> gamepadStale_{};
};

class Input {
 public:
  static int touchCount() {
    return InputState::Get().covered() ? 0 : static_cast<int>(InputState::Get().touches.size());
  }
  // Throws std::out_of_range for a touch that does not exist.
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition() { return InputState::Get().mousePosition; }
  static Vector2 mouseScrollDelta() {
    return InputState::Get().covered() ? Vector2() : InputState::Get().scrollDelta;
  }
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool GetGamepadButton(GamepadButton b);
  static bool GetGamepadButtonDown(GamepadButton b);
  // "Horizontal" / "Vertical": joystick, WASD/arrows and the gamepad stick together, in [-1, 1].
  static float GetAxis(std::string_view name);
};

}  // namespace cs
