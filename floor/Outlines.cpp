/*
 * Switches an object's highlight or tells whether it has one; both use the same lookup, so
 * HasOutline predicts SetOutline's answer.
 */
#include "floor/Outlines.h"

#include "platform/render/Outline.h"
#include "platform/scene/GameObject.h"

namespace cs {

namespace {
Outline* OutlineOf(const GameObject& object) {
  // The object's own outline takes precedence over a child's.
  if (auto* own = object.GetComponent<Outline>()) return own;
  return object.GetComponentInChildren<Outline>(true);
}
}  // namespace

bool SetOutline(GameObject& object, bool on) {
  Outline* outline = OutlineOf(object);
  if (!outline) return false;
  outline->SetHighlighted(on);
  return true;
}

bool HasOutline(const GameObject& object) {
  return OutlineOf(object) != nullptr;
}

}  // namespace cs
