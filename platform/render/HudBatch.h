#pragma once
// The HUD as triangles, built on the CPU each frame: images (sprites, flat colours, fill amounts),
// labels, the default slider parts, and the tint of buttons that are pressed or not usable. The
// whole HUD then draws in one call from two images: the sprite atlas and the glyph cache.
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace cs {

class GameObject;
class Runtime;
class SpriteAtlas;
class GlyphCache;
class Image;
class Text;
class Slider;

struct HudVertex {
  float x, y;  // screen pixels, origin lower-left
  float u, v;
  float r, g, b, a;
  float glyph;  // 0: sample the sprite atlas, 1: the glyph cache's coverage
};

struct HudGeometry {
  std::vector<HudVertex> vertices;  // triangle list
  int quads = 0;
  void Clear() {
    vertices.clear();
    quads = 0;
  }
};

// Tints a graphic on a button the way the button looks now.
Color ButtonTint(Color color, bool interactable, bool pressed);

class HudBatcher {
 public:
  // Without a glyph cache labels are skipped (no font).
  HudBatcher(const SpriteAtlas& atlas, GlyphCache* glyphs);
  void Build(const Runtime& runtime, HudGeometry& out);

  // Everything one widget object shows in its rectangle: its images and labels (unitScale: canvas
  // units to the rectangle's units, for font sizes) and a plain slider's parts.
  void AddWidget(const GameObject& widget, Rect rect, float unitScale, HudGeometry& out);
  void AddImage(const Image& image, Rect rect, Color color, HudGeometry& out) const;
  void AddText(const Text& text, Rect rect, float unitScale, Color color, HudGeometry& out);
  void AddSliderParts(const Slider& slider, Rect rect, HudGeometry& out) const;
  void AddQuad(Rect screen, Rect uv, Color color, bool glyph, HudGeometry& out) const;

 private:
  Rect AtlasUv(Rect pixels) const;
  const SpriteAtlas& atlas_;
  GlyphCache* glyphs_;
};

}  // namespace cs
