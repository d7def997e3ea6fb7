#pragma once
// Whether anyone sees this run's frames. A headless run draws nothing, so work that only shapes
// what is drawn (limbs swung, badges turned to face the camera) is left out there. Such work
// must never move anything the game reads back: a collider, a trigger, a tap box.
namespace cs {

class Presentation {
 public:
  static bool drawn() { return drawn_; }
  // The executable says so once at start; tests that look at poses keep the default.
  static void SetDrawn(bool drawn) { drawn_ = drawn; }

 private:
  static inline bool drawn_ = true;
};

}  // namespace cs
