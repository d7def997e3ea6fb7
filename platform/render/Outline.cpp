/*
 * Enters an outline in its runtime's list when enabled and takes it out when disabled; the
 * renderer reads that list.
 */
#include "platform/render/Outline.h"

#include "platform/runtime/RenderLists.h"

namespace cs {

void Outline::OnEnable() {
  RenderLists::Of(*this).outlines.Add(this);
}
void Outline::OnDisable() {
  RenderLists::Of(*this).outlines.Remove(this);
}
const std::vector<Outline*>& Outline::shown() {
  return RenderLists::Current().outlines.items();
}

}  // namespace cs
