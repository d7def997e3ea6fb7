#pragma once
// The developer's overlay: the window's F3 view (collider and navmesh lines) with a small panel of
// the frame time. Developer tuning keys work only while it is open (the billboard's interval on
// the up and down arrows), so the arrow keys that walk the player tune nothing in play.
#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace cs {

class DeveloperOverlay : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Text> frameText;

  // Whether the developer view is open (F3 in a window).
  static bool IsOpen();
  static void SetOpen(bool open);

  void Update() override;

 private:
  float smoothed_ = 0;
};

}  // namespace cs
