/*
 * Turns anchors, pivots and offsets into rectangles, first in canvas units and then in screen
 * pixels. canvasRect() climbs recursively through the parents until it meets a canvas or a parent
 * without a RectTransform, so each call works the chain out afresh. screenRect() then applies the
 * canvas scale and the object's lossy scale. Canvases sit in the render lists while enabled.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/runtime/RenderLists.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"

namespace cs {

float Canvas::scaleFactor() const {
  if (worldSpace()) return 1.f;
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
  // Blending the logarithms lets opposite ratios cancel: with a 1920x1080 reference, a 3840x540
  // screen gives 1 and -1, so a match of 0.5 yields a scale of 1.
  float lw = std::log2(sw / referenceResolution.x), lh = std::log2(sh / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

Rect Canvas::rect() const {
  if (worldSpace()) return {0, 0, referenceResolution.x, referenceResolution.y};
  float s = scaleFactor();
  return {0, 0, Screen::width() / s, Screen::height() / s};
}

void Canvas::OnEnable() {
  RenderLists::Of(*this).canvases.Add(this);
}
void Canvas::OnDisable() {
  RenderLists::Of(*this).canvases.Remove(this);
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::canvasRect() const {
  Rect parentRect;
  const Transform* p = transform().parent();
  const RectTransform* parentRt = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  if (gameObject().GetComponent<Canvas>() || !parentRt) {
    Canvas* c = canvas();
    // The RectTransform on the canvas object itself ignores its anchors and takes the whole canvas
    // rectangle.
    if (c && c->gameObject().GetComponent<RectTransform>() == this) return c->rect();
    parentRect =
        c ? c->rect()
          : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  } else {
    parentRect = parentRt->canvasRect();
  }
  float ax0 = parentRect.x + parentRect.width * anchorMin.x;
  float ay0 = parentRect.y + parentRect.height * anchorMin.y;
  float ax1 = parentRect.x + parentRect.width * anchorMax.x;
  float ay1 = parentRect.y + parentRect.height * anchorMax.y;
  // sizeDelta adds to the span between the anchors: anchors 0 and 1 in a parent 1920 wide with
  // sizeDelta.x -40 give 1880. When both anchors coincide the span is zero and sizeDelta is the
  // size.
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::screenRect() const {
  Rect r = canvasRect();
  Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.f;
  Vector3 scale = transform().lossyScale();
  // Scale about the pivot, as the HUD's press animations expect.
  float w = r.width * s * scale.x, h = r.height * s * scale.y;
  // The pivot point is found from the unscaled rectangle, so it stays put on screen while
  // lossyScale grows or shrinks the widget around it.
  float px = (r.x + r.width * pivot.x) * s, py = (r.y + r.height * pivot.y) * s;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 p) {
  return rect.screenRect().Contains(p);
}

}  // namespace cs
