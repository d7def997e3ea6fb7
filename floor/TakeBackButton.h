#pragma once
// Shows the take-back button while it can act: an open box is carried and the aimed shelf level
// holds products of that box's line or none of the box.
#include "platform/scene/GameObject.h"

namespace cs {

class TakeBackButton : public Component {
 public:
  Ref<GameObject> button;
  void LateUpdate() override;
};

}  // namespace cs
