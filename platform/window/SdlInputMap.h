#pragma once
// SDL's key, mouse-button and gamepad codes in the game's own terms.
#include <SDL.h>

#include "platform/input/Input.h"

namespace cs {

KeyCode KeyFromScancode(SDL_Scancode code);
// -1 for buttons the game does not use.
int MouseButtonIndex(Uint8 sdlButton);
// GamepadButton::Count for buttons the game does not use.
GamepadButton GamepadButtonFrom(Uint8 sdlButton);
// Stick axis in [-1, 1] with a dead zone, y turned so that up is positive.
float StickValue(Sint16 raw, bool isY);

}  // namespace cs
