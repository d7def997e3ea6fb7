/*
 * Turns the canvases that stand in the world into one back-to-front triangle list. Build empties
 * the output, has Gather cull, scale and sort the canvases into cards_, then has AddCard walk each
 * card's objects and append their widgets by way of flat_ and scratch_. Those members are reused
 * from call to call, so a batcher can run one Build at a time. The AddCard round may run twice,
 * since a glyph cache reset part-way spoils the vertices already written.
 */
#include "platform/render/WorldCanvasBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Frustum.h"
#include "platform/render/GlyphCache.h"
#include "platform/runtime/RenderLists.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace cs {

namespace {

constexpr float kMinGlyphScale = 1.f / 32, kMaxGlyphScale = 4;
// Nearer than this a card's size on screen is worked out as if it stood here.
constexpr float kNearestDepth = 0.05f;

// Falls back to the middle of the canvas when it has no RectTransform.
Vector2 PivotOf(const Canvas& c) {
  auto* rt = c.gameObject().GetComponent<RectTransform>();
  return rt ? rt->pivot : Vector2{0.5f, 0.5f};
}

// A nested canvas belongs to the card it sits on.
bool Nested(const Canvas& c) {
  // The walk starts at the parent; starting at the canvas's own object would make every canvas
  // count as nested.
  for (Transform* p = c.transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

// How far a unit step along one local axis reaches in the world, taken from that column of the
// matrix.
float ColumnLength(const Matrix4x4& m, int col) {
  return std::sqrt(m.m[col][0] * m.m[col][0] + m.m[col][1] * m.m[col][1] +
                   m.m[col][2] * m.m[col][2]);
}

}  // namespace

WorldCanvasBatcher::WorldCanvasBatcher(const SpriteAtlas& atlas, GlyphCache* glyphs)
    : flat_(atlas, glyphs), glyphs_(glyphs) {}

float WorldCanvasBatcher::GlyphScale(float screenPixelsPerUnit) {
  // The negated comparison also catches NaN, and keeps zero and negative values away from log2.
  if (!(screenPixelsPerUnit > kMinGlyphScale)) return kMinGlyphScale;
  // For 1.1, log2 is about 0.1375, times 4 is 0.55, rounded up to 1, so the scale is 2^0.25, about
  // 1.19. The small subtraction keeps float error from lifting an exact step to the next one.
  float steps = std::ceil(std::log2(screenPixelsPerUnit) * 4 - 1e-4f);
  return std::clamp(std::exp2(steps / 4), kMinGlyphScale, kMaxGlyphScale);
}

void WorldCanvasBatcher::Gather(const Runtime& runtime, const WorldCanvasView& view,
                                WorldCanvasGeometry& out) {
  cards_.clear();
  Frustum frustum = Frustum::FromMatrix(view.viewProjection);
  for (const Canvas* c : runtime.renderLists().canvases.items()) {
    const GameObject& go = c->gameObject();
    if (!c->worldSpace() || !c->enabled() || !go.activeInHierarchy() || Nested(*c)) continue;
    if (view.cullingMask != -1 && !(view.cullingMask & (1 << go.layer()))) continue;
    Rect r = c->rect();
    Vector2 pivot = PivotOf(*c);
    Matrix4x4 model = c->transform().localToWorldMatrix();
    // Corners are measured from the pivot: a canvas 200 units wide with pivot 0.25 runs from -50
    // to 150.
    Bounds local{{-r.width * pivot.x, -r.height * pivot.y, 0},
                 {r.width * (1 - pivot.x), r.height * (1 - pivot.y), 0}};
    Bounds world = local.Transformed(model);
    float depth = Vector3::Dot(world.center() - view.eye, view.forward);
    float unit = std::max(ColumnLength(model, 0), ColumnLength(model, 1));
    // Depth is zero or negative for a centre level with or behind the eye; the floor keeps the
    // division positive.
    float pixelsPerUnit = unit * view.pixelsPerMetre / std::max(depth, kNearestDepth);
    if (!frustum.Intersects(world) || pixelsPerUnit * std::max(r.width, r.height) < 1) {
      ++out.culled;
      continue;
    }
    cards_.push_back({c, model, depth, GlyphScale(pixelsPerUnit)});
  }
  // Stable, so cards at equal depth keep the order they were gathered in.
  std::stable_sort(cards_.begin(), cards_.end(),
                   [](const Card& a, const Card& b) { return a.depth > b.depth; });
}

void WorldCanvasBatcher::AddCard(const Card& card, WorldCanvasGeometry& out) {
  const Canvas& canvas = *card.canvas;
  const Rect size = canvas.rect();
  const Vector2 pivot = PivotOf(canvas);
  const float k = card.glyphScale;
  // Widgets are laid out in glyph-raster pixels, so labels ask the glyph cache for the size they
  // will cover; the vertices then go back to canvas units and out into the world.
  auto visit = [&](auto& self, const GameObject& go, Vector3 relativeScale) -> void {
    // An inactive object hides its whole subtree, because the walk does not go on to its children.
    if (!go.activeInHierarchy()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) {
      Rect r = rt->canvasRect();
      // Scaled about its pivot, as the HUD draws a widget whose press animation scales it.
      float w = r.width * relativeScale.x, h = r.height * relativeScale.y;
      float px = r.x + r.width * rt->pivot.x, py = r.y + r.height * rt->pivot.y;
      // With k = 2, a widget at x 10, 100 wide, pivot 0.5 and scale 0.8 has its pivot at 60 and a
      // width of 80, so it starts at 20 and becomes 40 in raster pixels, 160 wide.
      Rect raster{(px - w * rt->pivot.x) * k, (py - h * rt->pivot.y) * k, w * k, h * k};
      scratch_.Clear();
      flat_.AddWidget(go, raster, k * relativeScale.y, scratch_);
      for (const HudVertex& v : scratch_.vertices) {
        Vector3 p = card.model.MultiplyPoint(
            {v.x / k - size.width * pivot.x, v.y / k - size.height * pivot.y, 0});
        out.vertices.push_back({p.x, p.y, p.z, v.u, v.v, v.r, v.g, v.b, v.a, v.glyph});
      }
      out.quads += scratch_.quads;
    }
    const Transform& t = go.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) {
      const Transform& child = t.GetChild(i);
      Vector3 s = child.localScale();
      self(self, child.gameObject(),
           Vector3{relativeScale.x * s.x, relativeScale.y * s.y, relativeScale.z * s.z});
    }
  };
  // Starts at a scale of one because the canvas's own scale is already in card.model.
  visit(visit, canvas.gameObject(), Vector3::one());
  ++out.canvases;
}

void WorldCanvasBatcher::Build(const Runtime& runtime, const WorldCanvasView& view,
                               WorldCanvasGeometry& out) {
  out.Clear();
  Gather(runtime, view, out);
  uint64_t generation = glyphs_ ? glyphs_->generation() : 0;
  for (const Card& card : cards_) AddCard(card, out);
  // The glyph cache started again part-way: the first cards' glyph places are gone.
  if (glyphs_ && glyphs_->generation() != generation) {
    // Clear zeroes this count, and Gather, which worked it out, is not run again.
    int culled = out.culled;
    out.Clear();
    out.culled = culled;
    for (const Card& card : cards_) AddCard(card, out);
  }
}

}  // namespace cs
