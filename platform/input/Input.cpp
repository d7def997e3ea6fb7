/*
 * Holds the one shared input state that backends write through the press and release calls and
 * game code reads through the static Input methods. A press or release raises a one-frame down or
 * up flag beside the lasting held flag, so EndFrame has to run after the frame's readers and
 * before the next frame's events. While a cover is up, button, key and axis reads report nothing,
 * and whatever was held when it began is marked stale until it is let go.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <stdexcept>

namespace cs {

InputState& InputState::Get() {
  static InputState state;
  return state;
}

static size_t Idx(KeyCode k) {
  return static_cast<size_t>(k);
}

void InputState::PressKey(KeyCode k) {
  // Only the change from up to held raises the down flag, so a repeated press of a held key gives
  // no second one.
  if (!keyHeld[Idx(k)]) keyDown[Idx(k)] = true;
  keyHeld[Idx(k)] = true;
}

void InputState::ReleaseKey(KeyCode k) {
  // A stale key lets go silently, so game code sees no up event for a press that a cover cut off.
  // Clearing the mark below lets the next press count again.
  if (keyHeld[Idx(k)] && !keyStale_[Idx(k)]) keyUp[Idx(k)] = true;
  keyHeld[Idx(k)] = false;
  keyStale_[Idx(k)] = false;
}

void InputState::PressMouse(int b) {
  if (b < 0 || b > 2) return;
  if (!mouseHeld[b]) mouseDown[b] = true;
  mouseHeld[b] = true;
}

void InputState::ReleaseMouse(int b) {
  if (b < 0 || b > 2) return;
  if (mouseHeld[b] && !mouseStale_[b]) mouseUp[b] = true;
  mouseHeld[b] = false;
  mouseStale_[b] = false;
}

void InputState::Cover() {
  // Covers nest, and the count rises even on this early return. Only the first cover takes the
  // snapshot; a nested one would otherwise also mark what was pressed since.
  if (screenCovers++ > 0) return;
  keyStale_ = keyHeld;
  mouseStale_ = mouseHeld;
  gamepadStale_ = gamepadHeld;
}

void InputState::Uncover() {
  // An Uncover with no cover up leaves the count at zero. Stale marks outlast the cover, so a key
  // held throughout stays dead until released.
  if (screenCovers > 0) --screenCovers;
}

bool InputState::keyLive(KeyCode k) const {
  return keyHeld[Idx(k)] && !keyStale_[Idx(k)];
}

bool InputState::mouseLive(int b) const {
  return b >= 0 && b < 3 && mouseHeld[b] && !mouseStale_[b];
}

bool InputState::gamepadLive(GamepadButton b) const {
  auto i = static_cast<size_t>(b);
  return i < gamepadHeld.size() && gamepadHeld[i] && !gamepadStale_[i];
}

void InputState::PressGamepad(GamepadButton b) {
  auto i = static_cast<size_t>(b);
  if (i >= gamepadHeld.size()) return;
  if (!gamepadHeld[i]) gamepadDown[i] = true;
  gamepadHeld[i] = true;
}

void InputState::ReleaseGamepad(GamepadButton b) {
  auto i = static_cast<size_t>(b);
  if (i >= gamepadHeld.size()) return;
  if (gamepadHeld[i] && !gamepadStale_[i]) gamepadUp[i] = true;
  gamepadStale_[i] = false;
  gamepadHeld[i] = false;
}

void InputState::ReleaseAll() {
  // Going through the release calls raises the up flags and clears the stale marks by the usual
  // rules.
  for (size_t k = 0; k < keyHeld.size(); ++k)
    if (keyHeld[k]) ReleaseKey(static_cast<KeyCode>(k));
  for (int b = 0; b < 3; ++b) ReleaseMouse(b);
  for (size_t g = 0; g < gamepadHeld.size(); ++g)
    if (gamepadHeld[g]) ReleaseGamepad(static_cast<GamepadButton>(g));
  for (Touch& t : touches) t.phase = TouchPhase::Canceled;
  gamepadLeftStick = gamepadRightStick = {};
}

void InputState::EndFrame() {
  mouseDown = {};
  mouseUp = {};
  mouseDelta = {};
  gamepadDown = {};
  gamepadUp = {};
  keyDown.fill(false);
  keyUp.fill(false);
  scrollDelta = {};
  // Finished touches stay readable during the frame they end in and leave the list here.
  std::erase_if(touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches) {
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
      t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void InputState::Reset() {
  *this = InputState();
}

Touch Input::GetTouch(int index) {
  auto& t = InputState::Get().touches;
  if (index < 0 || index >= static_cast<int>(t.size()))
    throw std::out_of_range("touch " + std::to_string(index) + " does not exist");
  return t[static_cast<size_t>(index)];
}

// While an overlay covers the game, the game reads no input at all.
static bool Live() {
  return !InputState::Get().covered();
}

bool Input::GetMouseButton(int b) {
  return Live() && InputState::Get().mouseLive(b);
}
bool Input::GetMouseButtonDown(int b) {
  return Live() && b >= 0 && b < 3 && InputState::Get().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
  return Live() && b >= 0 && b < 3 && InputState::Get().mouseUp[b];
}
bool Input::GetKey(KeyCode k) {
  return Live() && InputState::Get().keyLive(k);
}
bool Input::GetKeyDown(KeyCode k) {
  return Live() && InputState::Get().keyDown[Idx(k)];
}
bool Input::GetKeyUp(KeyCode k) {
  return Live() && InputState::Get().keyUp[Idx(k)];
}

bool Input::GetGamepadButton(GamepadButton b) {
  return Live() && InputState::Get().gamepadLive(b);
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
  auto i = static_cast<size_t>(b);
  return Live() && i < InputState::Get().gamepadDown.size() && InputState::Get().gamepadDown[i];
}

float Input::GetAxis(std::string_view name) {
  auto& s = InputState::Get();
  if (s.covered()) return 0;
  float v = 0;
  if (auto it = s.virtualAxes.find(std::string(name)); it != s.virtualAxes.end()) v += it->second;
  // The sources add up before the clamp: D with the stick at 0.5 makes 1.5 and reads as 1, while D
  // with A makes 0. D and the right arrow together count once.
  if (name == "Horizontal") {
    v += (GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow)) ? 1.f : 0.f;
    v -= (GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow)) ? 1.f : 0.f;
    v += s.gamepadLeftStick.x;
  } else if (name == "Vertical") {
    v += (GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow)) ? 1.f : 0.f;
    v -= (GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow)) ? 1.f : 0.f;
    v += s.gamepadLeftStick.y;
  }
  return std::clamp(v, -1.f, 1.f);
}

}  // namespace cs
