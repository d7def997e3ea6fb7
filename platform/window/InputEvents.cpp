/*
 * Applies window events to the game and converts them to and from the short JSON used for
 * recordings. Apply shows each event to the observer, then passes pointer events to the feed,
 * writes keys and gamepad state into the shared InputState, and sends focus and minimise changes
 * through the pause tracker. Live and replayed events take this same path, so both meet the same
 * range checks.
 */
#include "platform/window/InputEvents.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"

namespace cs {

namespace {

// The upper bound FromJson accepts. It must follow the last enumerator, and since recordings store
// kinds as numbers, reordering the enum changes what they mean.
constexpr InputEvent::Kind kLastKind = InputEvent::Kind::screenSize;

}  // namespace

// Fields at their default are left out, and FromJson fills them in again. A press of key code 5
// becomes k 6, c 5 and d 1.
nlohmann::json InputEvent::ToJson() const {
  nlohmann::json j = {{"k", static_cast<int>(kind)}};
  if (code) j["c"] = code;
  if (down) j["d"] = 1;
  if (finger) j["f"] = finger;
  if (position.x != 0 || position.y != 0) j["p"] = {position.x, position.y};
  if (delta.x != 0 || delta.y != 0) j["v"] = {delta.x, delta.y};
  if (value != 0) j["a"] = value;
  return j;
}

// Only the kind is required, and its range is checked before the cast. An optional field of the
// wrong type does not reject the event.
std::optional<InputEvent> InputEvent::FromJson(const nlohmann::json& j) {
  if (!j.is_object() || !j.contains("k") || !j["k"].is_number_integer()) return std::nullopt;
  int kind = j["k"].get<int>();
  if (kind < 0 || kind > static_cast<int>(kLastKind)) return std::nullopt;
  InputEvent e;
  e.kind = static_cast<Kind>(kind);
  // Anything but an array of exactly two numbers leaves the vector at its default.
  auto pair = [&](const char* name, Vector2& out) {
    if (auto it = j.find(name); it != j.end() && it->is_array() && it->size() == 2 &&
                                (*it)[0].is_number() && (*it)[1].is_number())
      out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  };
  if (auto it = j.find("c"); it != j.end() && it->is_number_integer()) e.code = it->get<int>();
  if (auto it = j.find("d"); it != j.end()) e.down = it->is_number() && it->get<int>() != 0;
  if (auto it = j.find("f"); it != j.end() && it->is_number_integer())
    e.finger = it->get<int64_t>();
  if (auto it = j.find("a"); it != j.end() && it->is_number()) e.value = it->get<float>();
  pair("p", e.position);
  pair("v", e.delta);
  return e;
}

InputEvents::InputEvents(Runtime& runtime, PointerSink* pointers) : rt_(runtime), feed_(pointers) {}

void InputEvents::Apply(const InputEvent& e) {
  // Called before the checks below, so a recording also holds events that those checks drop.
  if (observer) observer(e);
  InputState& s = InputState::Get();
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::mouseMotion:
      feed_.MouseMotion(e.position, e.delta);
      break;
    case Kind::mouseButton:
      if (e.code >= 0 && e.code < 3) feed_.MouseButton(e.code, e.down, e.position);
      break;
    case Kind::wheel:
      feed_.Wheel(e.delta);
      break;
    case Kind::fingerDown:
      feed_.FingerDown(e.finger, e.position);
      break;
    case Kind::fingerMotion:
      feed_.FingerMotion(e.finger, e.position);
      break;
    case Kind::fingerUp:
      feed_.FingerUp(e.finger, e.position);
      break;
    case Kind::key:
      // FromJson does not check codes against their kind, so the range is tested here before the
      // cast.
      if (e.code <= 0 || e.code >= static_cast<int>(KeyCode::Count)) break;
      if (e.down)
        s.PressKey(static_cast<KeyCode>(e.code));
      else
        s.ReleaseKey(static_cast<KeyCode>(e.code));
      break;
    case Kind::gamepadButton:
      if (e.code < 0 || e.code >= static_cast<int>(GamepadButton::Count)) break;
      if (e.down)
        s.PressGamepad(static_cast<GamepadButton>(e.code));
      else
        s.ReleaseGamepad(static_cast<GamepadButton>(e.code));
      break;
    case Kind::gamepadAxis: {
      // Codes 0 and 1 are the left stick, the others the right; even codes are x and odd ones y,
      // so 3 is the right stick's y.
      Vector2& stick = e.code < 2 ? s.gamepadLeftStick : s.gamepadRightStick;
      (e.code % 2 == 0 ? stick.x : stick.y) = e.value;
      break;
    }
    case Kind::gamepadPresent:
      s.gamepadConnected = e.down;
      // A stick held over while its gamepad was disconnected would otherwise keep its last value.
      if (!e.down) s.gamepadLeftStick = s.gamepadRightStick = {};
      break;
    case Kind::focus:
      // The tracker returns a value only when the combined state changes, so losing focus and then
      // being minimised pauses once.
      SetPaused(pause_.SetFocused(e.down));
      break;
    case Kind::minimised:
      SetPaused(pause_.SetMinimised(e.down));
      break;
    case Kind::screenSize:
      if (e.position.x >= 1 && e.position.y >= 1)
        Screen::SetSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
      break;
  }
}

// Held input is let go before the pause message is sent, so code reacting to the pause does not
// find keys still down.
void InputEvents::SetPaused(std::optional<bool> change) {
  if (!change) return;
  if (*change) {
    // Nothing stays held down while the player is away.
    feed_.CancelAll();
    InputState::Get().ReleaseAll();
  }
  rt_.SendApplicationPause(*change);
}

}  // namespace cs
