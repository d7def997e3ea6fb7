#pragma once
// The developer's overlay: F3 opens and closes a small panel with the frame time. Developer tuning
// keys work only while it is open (the billboard's interval on the up and down arrows), so the
// arrow keys that walk the player tune nothing in play.
#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace cs {

class DeveloperOverlay : public Component {
 public:
  static inline Ref<DeveloperOverlay> instance;
  Ref<GameObject> panel;
  Ref<Text> frameText;

  // Whether the overlay of the running scene is open (false without one).
  static bool IsOpen() { return instance && instance->open_; }
  void SetOpen(bool open);

  void Awake() override { instance = Ref<DeveloperOverlay>(this); }
  void Update() override;

 private:
  bool open_ = false;
  float smoothed_ = 0;
};

}  // namespace cs
