/*
 * Enters each light in its runtime's render list while enabled, and finds the sun by taking the
 * first directional light in list order.
 */
#include "platform/render/Light.h"

#include "platform/runtime/RenderLists.h"

namespace cs {

Light* Light::SunOf(const std::vector<Light*>& lights) {
  for (Light* l : lights)
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

Light* Light::sun() {
  return SunOf(RenderLists::Current().lights.items());
}

void Light::OnEnable() {
  RenderLists::Of(*this).lights.Add(this);
}

void Light::OnDisable() {
  RenderLists::Of(*this).lights.Remove(this);
}

}  // namespace cs
