/*
 * Remembers the last address asked for and passes it to SDL only while the system opener is on.
 */
#include "platform/window/UrlOpener.h"

#include <SDL.h>

#include "platform/log/Debug.h"

namespace cs {

namespace {
struct OpenerState {
  std::string last;
  bool system = false;
};
// A function-local static is built on first use, so calls during static initialisation work too.
OpenerState& S() {
  static OpenerState s;
  return s;
}
}  // namespace

bool UrlOpener::Open(const std::string& address) {
  S().last = address;
  // Recording alone counts as success.
  if (!S().system) {
    Debug::Log("Address recorded, not opened: " + address);
    return true;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    Debug::LogWarning("Could not open " + address + ": " + SDL_GetError());
    return false;
  }
  Debug::Log("Opened " + address);
  return true;
}

const std::string& UrlOpener::lastOpened() {
  return S().last;
}

void UrlOpener::UseSystemOpener(bool on) {
  S().system = on;
}

bool UrlOpener::systemOpener() {
  return S().system;
}

}  // namespace cs
