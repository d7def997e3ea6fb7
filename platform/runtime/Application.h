#pragma once
// The game's own request to end: a quit button asks, and the main loop ends after the frame, with
// the quit handlers run as when the window is closed.
namespace cs {

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  // A new run of the main loop starts with no request.
  static void ClearQuitRequest();
};

}  // namespace cs
