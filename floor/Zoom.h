#pragma once
// Camera zoom from the scroll wheel or pinch: narrows the field of view.
#include "platform/render/Camera.h"

namespace cs {

class Zoom : public Component {
 public:
  Ref<Camera> camera;
  float defaultFOV = 60;
  float maxZoomFOV = 15;
  float currentZoom = 0;
  float sensitivity = 1;

  void Awake() override;
  void Update() override;
  // Writes the field of view for the current zoom to the camera.
  void ApplyFov();
};

}  // namespace cs
