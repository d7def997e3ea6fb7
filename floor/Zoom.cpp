/*
 * Scrolling moves a zoom fraction kept between 0 and 1, which blends the camera's field of view
 * from its value at wake-up towards maxZoomFOV.
 */
#include "floor/Zoom.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace cs {

void Zoom::Awake() {
  camera = Ref<Camera>(GetComponent<Camera>());
  if (camera) defaultFOV = camera->fieldOfView;
}

void Zoom::Update() {
  currentZoom =
      std::clamp(currentZoom + Input::mouseScrollDelta().y * sensitivity * 0.05f, 0.f, 1.f);
  ApplyFov();
}

void Zoom::ApplyFov() {
  // With the defaults 60 and 15, a zoom of 0.5 gives 37.5.
  if (camera) camera->fieldOfView = defaultFOV + (maxZoomFOV - defaultFOV) * currentZoom;
}

}  // namespace cs
