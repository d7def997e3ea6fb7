/*
 * Translates SDL's codes and raw axis values into the game's input types through stateless
 * functions. Input the game has no name for becomes a sentinel (None, -1 or Count), which the
 * caller must test before passing it on.
 */
#include "platform/window/SdlInputMap.h"

#include <cmath>

namespace cs {

// Runs of neighbouring scancodes are mapped by offset, the rest one by one. SDL_SCANCODE_D lies 3
// after A, so it becomes KeyCode::A + 3. This needs the matching KeyCode values to be consecutive
// and in the same order.
KeyCode KeyFromScancode(SDL_Scancode s) {
  // Physical positions, so WASD walks on any keyboard layout.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  // Zero is left to the switch because SDL places it after 9, not before 1.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
  // The number pad types digits too (the desk's card keypad).
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_KP_1));
  switch (s) {
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_KP_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_PERIOD:
    case SDL_SCANCODE_KP_PERIOD:
      return KeyCode::Period;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

// SDL numbers the buttons left, middle, right, while the game's indices are left, right, middle,
// so subtracting one would swap the last two.
int MouseButtonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Buttons outside the list, such as stick clicks and the guide button, end as Count, which is no
// real button and must not be pressed or released.
GamepadButton GamepadButtonFrom(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return GamepadButton::Count;
  }
}

// The range outside the dead zone is stretched back to 0..1, so the value grows from 0 at the edge
// instead of jumping to 0.15. For example, raw 16384 is about 0.5 and gives (0.5 - 0.15) / 0.85,
// about 0.41.
float StickValue(Sint16 raw, bool isY) {
  // Raw -32768 divided by 32767 falls just below -1, hence the clamp.
  float v = std::max(-1.f, static_cast<float>(raw) / 32767.f);
  constexpr float kDead = 0.15f;
  float mag = std::fabs(v);
  v = mag < kDead ? 0.f : std::copysign((mag - kDead) / (1 - kDead), v);
  // SDL's y axis grows downwards, so the sign is turned.
  return isY ? -v : v;
}

}  // namespace cs
