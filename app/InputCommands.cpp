/*
 * Holds the right mouse button down over a run of frames.
 */
#include "app/InputCommands.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"

namespace cs {

void RegisterInputCommands(ScriptDriver& driver, std::function<void()> runFrame) {
  driver.Register("look", [runFrame](const ScriptDriver::Args& a, const std::string&) {
    double seconds = -1;
    if (a.size() == 1) {
      try {
        seconds = std::stod(a[0]);
      } catch (const std::exception&) {
      }
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused along with
    // the -1 left by a missing or unreadable argument.
    if (!(seconds >= 0 && seconds <= 60)) throw CommandError("usage: look SECONDS (0 to 60)");
    auto& input = InputState::Get();
    input.PressMouse(1);
    for (long long i = 0, n = std::llround(seconds * 60); i < n; ++i) runFrame();
    input.ReleaseMouse(1);
    return ScriptDriver::Ok();
  });
}

}  // namespace cs
