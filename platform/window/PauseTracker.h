#pragma once
// When the game counts as paused by the system: while its window is out of focus or minimised.
// Reports each change once, so a window that is first unfocused and then minimised pauses once.
#include <optional>

namespace cs {

class PauseTracker {
 public:
  // Each returns the new paused state when it changed.
  std::optional<bool> SetFocused(bool focused) {
    focused_ = focused;
    return Update();
  }
  std::optional<bool> SetMinimised(bool minimised) {
    minimised_ = minimised;
    return Update();
  }
  bool paused() const { return paused_; }

 private:
  std::optional<bool> Update() {
    bool now = !focused_ || minimised_;
    if (now == paused_) return std::nullopt;
    paused_ = now;
    return now;
  }
  bool focused_ = true, minimised_ = false, paused_ = false;
};

}  // namespace cs
