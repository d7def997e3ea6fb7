#pragma once
// Canvases that stand in the 3D scene (price tags, box labels, badges) as world-space triangles,
// built on the CPU each frame. Each card is laid out exactly as the HUD lays out a canvas, in the
// card's own plane, then carried into the world by its object's matrix; the cards the camera
// cannot see are left out and the rest come furthest first, so drawing them in order blends each
// over what lies behind it. All cards of a frame are one triangle list drawn from two images:
// the sprite atlas and a glyph cache of their own.
//
// Glyphs are rasterised at about the size a card's letters cover on the screen (rounded up to
// steps of a quarter octave, so a player walking about re-rasterises rarely): small print stays
// sharp, never a shrunken big bitmap.
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/render/HudBatch.h"

namespace cs {

class Canvas;
class GlyphCache;
class Runtime;
class SpriteAtlas;

struct WorldCanvasVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  float glyph;  // 0: sample the sprite atlas, 1: the glyph cache's coverage
};

struct WorldCanvasGeometry {
  std::vector<WorldCanvasVertex> vertices;  // triangle list, cards furthest first
  int canvases = 0;                         // cards drawn
  int culled = 0;                           // cards outside the view or smaller than a pixel
  int quads = 0;
  void Clear() {
    vertices.clear();
    canvases = culled = quads = 0;
  }
};

// What the cards need of the camera.
struct WorldCanvasView {
  Matrix4x4 viewProjection;
  Vector3 eye;
  Vector3 forward;
  // Screen pixels that one metre spans one metre in front of the camera (the vertical focal
  // length in pixels).
  float pixelsPerMetre = 1;
  int cullingMask = -1;
};

class WorldCanvasBatcher {
 public:
  // Without a glyph cache labels are skipped (no font).
  WorldCanvasBatcher(const SpriteAtlas& atlas, GlyphCache* glyphs);
  void Build(const Runtime& runtime, const WorldCanvasView& view, WorldCanvasGeometry& out);

  // Glyph-raster pixels per canvas unit for a card one canvas unit of which covers this many
  // screen pixels: at least that, in quarter-octave steps, within [1/32, 4].
  static float GlyphScale(float screenPixelsPerUnit);

 private:
  struct Card {
    const Canvas* canvas;
    Matrix4x4 model;
    float depth;       // along the camera's forward
    float glyphScale;  // raster pixels per canvas unit
  };
  void Gather(const Runtime& runtime, const WorldCanvasView& view, WorldCanvasGeometry& out);
  void AddCard(const Card& card, WorldCanvasGeometry& out);

  HudBatcher flat_;
  GlyphCache* glyphs_;
  std::vector<Card> cards_;
  HudGeometry scratch_;
};

}  // namespace cs
