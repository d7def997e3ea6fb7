#pragma once
// Resumable tasks on C++20 coroutines and the waits they suspend on. A task is started by
// Component::StartCoroutine (or Runtime::StartTask) and runs at once up to its first wait; the
// runtime resumes it between frames. Waits count game time unless they say otherwise.
#include <coroutine>
#include <functional>
#include <utility>

#include "platform/scene/Task.h"

namespace cs {

enum class WakeKind { GameTime, RealTime, NextFrame, Until };

struct WaitAwaiter {
  WakeKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Suspends for this many seconds of game time (paused while the time scale is 0).
inline WaitAwaiter Wait(double seconds) {
  return {WakeKind::GameTime, seconds, {}};
}
// Suspends for this many seconds of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(double seconds) {
  return {WakeKind::RealTime, seconds, {}};
}
inline WaitAwaiter NextFrame() {
  return {WakeKind::NextFrame, 0, {}};
}
// Checks once per frame, from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WakeKind::Until, 0, std::move(condition)};
}

}  // namespace cs
