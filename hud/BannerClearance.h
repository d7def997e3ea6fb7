#pragma once
// Keeps the HUD clear of the advertisement banner: while the banner's strip shows at the bottom
// of the screen, the HUD's area starts above it, so the desk's total and the buttons near the
// bottom edge stay in sight and in reach.
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class BannerClearance : public Component {
 public:
  Ref<GameObject> banner;
  Ref<SafeArea> area;
  void Start() override { Update(); }
  void Update() override;
};

}  // namespace cs
