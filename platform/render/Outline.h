#pragma once
// The highlight drawn around an object the player can use: a coloured rim around every mesh of
// the object and its children, seen through whatever stands in front. The component's enabled
// flag switches it: enabled means highlighted.
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

class Outline : public Component {
 public:
  Color outlineColor{1.f, 0.86f, 0.2f};
  // Rim width in screen pixels.
  float outlineWidth = 4.f;

  void SetHighlighted(bool on) { SetEnabled(on); }
  bool highlighted() const { return isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;
  // Outlines shown now in the current runtime, in the order they were switched on.
  static const std::vector<Outline*>& shown();
};

}  // namespace cs
