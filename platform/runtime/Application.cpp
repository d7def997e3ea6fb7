/*
 * Keeps one process-wide flag, atomic so that Quit may run on another thread than the reader.
 */
#include "platform/runtime/Application.h"

#include <atomic>

namespace cs {

namespace {
std::atomic<bool>& Requested() {
  static std::atomic<bool> requested{false};
  return requested;
}
}  // namespace

void Application::Quit() {
  Requested() = true;
}
bool Application::quitRequested() {
  return Requested();
}
void Application::ClearQuitRequest() {
  Requested() = false;
}

}  // namespace cs
