/*
 * A light sits in a render list while enabled; the sun is the current lists' first light.
 */
#include "platform/render/Light.h"

#include "platform/runtime/RenderLists.h"

namespace cs {

Light* Light::sun() {
  return RenderLists::Current().lights.first();
}

void Light::OnEnable() {
  RenderLists::Of(*this).lights.Add(this);
}

void Light::OnDisable() {
  RenderLists::Of(*this).lights.Remove(this);
}

}  // namespace cs
