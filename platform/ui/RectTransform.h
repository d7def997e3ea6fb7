#pragma once
// Layout of a HUD widget inside its parent: anchors, pivot, anchored position and size delta, as
// fractions of and offsets from the parent rectangle, in canvas units. The canvas scales canvas
// units to screen pixels.
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // Rectangle in the parent's canvas-unit space (origin lower-left of the canvas).
  Rect canvasRect() const;
  // Rectangle in screen pixels, origin at the lower-left corner.
  Rect screenRect() const;
  Vector2 size() const { return {canvasRect().width, canvasRect().height}; }
  Canvas* canvas() const;

  // Anchors stretched over the whole parent with no offsets.
  void Stretch();
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
};

class RectTransformUtility {
 public:
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
};

// Where a canvas is drawn: over the whole screen (the HUD), or as a flat card standing in the 3D
// scene (a price tag, a box label, a badge), hidden by what stands in front of it.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a HUD. Canvas units follow a reference resolution and are scaled to the screen by
// blending the width and height ratios (match 0 = width, 1 = height).
//
// A world-space canvas is a card referenceResolution canvas units wide and tall, lying in its
// object's x-y plane with the object's origin at the pivot of its rectangle. One canvas unit is
// one unit of the object's local space, so a local scale of 0.001 makes a unit a millimetre. It
// reads the right way round from the object's -z side, to a viewer looking along the object's
// forward (from behind, like a card held up to the light, it reads mirrored).
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

  bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }
  // Canvas units to screen pixels; 1 for a world-space canvas, whose units are not pixels.
  float scaleFactor() const;
  // The canvas rectangle in canvas units.
  Rect rect() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cs
