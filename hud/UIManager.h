#pragma once
// The HUD controller: labels, panels, notices and the information bar.
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class UIManager : public Component {
 public:
  // The newest HUD always takes over.
  static inline Ref<UIManager> instance;

  Ref<GameObject> information;  // the one-line objective and message bar
  Ref<Text> informationText;

  void Awake() override { instance = Ref<UIManager>(this); }

  // Opens the world's interactions after the guided part (traffic, colliders, top buttons).
  void DoubleSpeedEnable();

  // The information bar's text while it is shown, or null.
  const std::string* visibleInformation() const;
};

}  // namespace cs
