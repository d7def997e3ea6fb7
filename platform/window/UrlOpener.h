#pragma once
// Opens a web or store address outside the game. Only the window hands it to the system (which
// starts the browser or the store); headless runs, tests and scripts just remember it, so nothing
// is ever opened behind a test's back.
#include <string>

namespace cs {

class UrlOpener {
 public:
  // Records the address, and opens it when the system opener is on. False when the system could
  // not open it (the address is still recorded).
  static bool Open(const std::string& address);
  // The last address asked for, or empty.
  static const std::string& lastOpened();
  // The window turns the system opener on; it is off until then.
  static void UseSystemOpener(bool on);
  static bool systemOpener();
};

}  // namespace cs
