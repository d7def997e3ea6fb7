/*
 * Turns the visible HUD into one list of screen triangles. Build empties the output, walks the
 * entries in draw order and passes each object's screen rectangle to AddWidget, which tints the
 * object's graphics and sends them on as images, labels or slider parts. These end in AddQuad,
 * except that a radial fill writes its vertices itself. Each step appends to the same HudGeometry,
 * so the order of the calls is the order of the triangles.
 */
#include "platform/render/HudBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/HudOrder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs {

namespace {
Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
constexpr float kPi = 3.14159265358979f;
}  // namespace

// Being unusable wins over being pressed, so a button disabled while held looks faded, not held.
// Opaque white comes back as grey 0.784 with alpha 0.5.
Color ButtonTint(Color c, bool interactable, bool pressed) {
  // The usual button look: a little darker while held, faded when it cannot be used.
  if (!interactable) return Mul(c, {0.784f, 0.784f, 0.784f, 0.5f});
  if (pressed) return Mul(c, {0.784f, 0.784f, 0.784f, 1.f});
  return c;
}

HudBatcher::HudBatcher(const SpriteAtlas& atlas, GlyphCache* glyphs)
    : atlas_(atlas), glyphs_(glyphs) {}

Rect HudBatcher::AtlasUv(Rect px) const {
  float w = static_cast<float>(atlas_.width()), h = static_cast<float>(atlas_.height());
  return {px.x / w, px.y / h, px.width / w, px.height / h};
}

void HudBatcher::AddQuad(Rect s, Rect uv, Color c, bool glyph, HudGeometry& out) const {
  // Empty and fully transparent quads are dropped here, so callers may pass a zero-length bar
  // without checking.
  if (s.width <= 0 || s.height <= 0 || c.a <= 0) return;
  float g = glyph ? 1.f : 0.f;
  HudVertex bl{s.x, s.y, uv.x, uv.y, c.r, c.g, c.b, c.a, g};
  HudVertex br{s.xMax(), s.y, uv.xMax(), uv.y, c.r, c.g, c.b, c.a, g};
  HudVertex tr{s.xMax(), s.yMax(), uv.xMax(), uv.yMax(), c.r, c.g, c.b, c.a, g};
  HudVertex tl{s.x, s.yMax(), uv.x, uv.yMax(), c.r, c.g, c.b, c.a, g};
  out.vertices.insert(out.vertices.end(), {bl, br, tr, bl, tr, tl});
  ++out.quads;
}

void HudBatcher::AddImage(const Image& img, Rect r, Color c, HudGeometry& out) const {
  const Sprite* sprite = img.sprite.get();
  Rect uv = AtlasUv(sprite ? sprite->atlasRect : atlas_.whiteRect());
  // Shrinks the rectangle to the sprite's shape and centres it. A 200x100 sprite in a 100x100
  // rectangle has aspect 2 against 1, so the height becomes 50 and y moves up by 25.
  if (sprite && img.preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
    float aspect = sprite->size.x / sprite->size.y;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r = {r.x + (r.width - w) / 2, r.y, w, r.height};
    } else {
      float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) / 2, r.width, h};
    }
  }
  if (img.type != ImageType::Filled || img.fillAmount >= 1.f) {
    AddQuad(r, uv, c, false, out);
    return;
  }
  float f = std::clamp(img.fillAmount, 0.f, 1.f);
  // The radial fan takes at least one step, so an empty fill must leave before it.
  if (f <= 0) return;
  switch (img.fillMethod) {
    case FillMethod::Horizontal:
      // The uv is cut by the same fraction as the rectangle, so the sprite is cropped rather than
      // squeezed.
      AddQuad({r.x, r.y, r.width * f, r.height}, {uv.x, uv.y, uv.width * f, uv.height}, c, false,
              out);
      return;
    case FillMethod::Vertical:
      AddQuad({r.x, r.y, r.width, r.height * f}, {uv.x, uv.y, uv.width, uv.height * f}, c, false,
              out);
      return;
    case FillMethod::Radial360: {
      // A fan from the centre, starting at the bottom and running clockwise; each ray is pushed
      // out to the rectangle's edge so a full fill covers the whole rectangle.
      Vector2 centre = r.center();
      // The ray stops at whichever side it meets first, hence the smaller of tx and ty; 1e9 stands
      // for a ray that runs parallel to that pair of sides. Angle 0 gives the bottom middle, a
      // quarter turn the left middle.
      auto edgePoint = [&](float angle) {
        float dx = std::sin(angle), dy = -std::cos(angle);
        float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
        float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
        float t = std::min(tx, ty);
        return Vector2{centre.x - dx * t, centre.y + dy * t};
      };
      auto vertexAt = [&](Vector2 p) {
        float u = uv.x + (p.x - r.x) / r.width * uv.width;
        float v = uv.y + (p.y - r.y) / r.height * uv.height;
        return HudVertex{p.x, p.y, u, v, c.r, c.g, c.b, c.a, 0};
      };
      float total = f * 2 * kPi;
      // No wedge spans more than a sixteenth of a half turn: a fill of 0.25 makes 8 of them.
      int steps = std::max(1, static_cast<int>(std::ceil(total / (kPi / 16))));
      HudVertex mid = vertexAt(centre);
      for (int i = 0; i < steps; ++i) {
        float a0 = total * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = total * static_cast<float>(i + 1) / static_cast<float>(steps);
        out.vertices.insert(out.vertices.end(),
                            {mid, vertexAt(edgePoint(a0)), vertexAt(edgePoint(a1))});
      }
      // The whole fan counts as one quad, so the vertex count cannot be worked out from quads.
      ++out.quads;
      return;
    }
  }
}

void HudBatcher::AddText(const Text& text, Rect r, float unitScale, Color c, HudGeometry& out) {
  if (!glyphs_ || text.text.empty()) return;
  TextStyle st;
  st.pixelSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * unitScale)));
  st.unitScale = unitScale;
  st.bold = text.bold;
  st.richText = text.richText;
  st.color = c;
  st.alignment = text.alignment;
  st.shrinkToFit = text.shrinkToFit;
  TextLayoutResult layout = LayoutText(text.text, st, r, *glyphs_);
  float w = static_cast<float>(glyphs_->width()), h = static_cast<float>(glyphs_->height());
  for (const GlyphQuad& q : layout.quads)
    AddQuad(q.screen, {q.atlas.x / w, q.atlas.y / h, q.atlas.width / w, q.atlas.height / h},
            q.color, true, out);
}

void HudBatcher::AddSliderParts(const Slider& s, Rect r, HudGeometry& out) const {
  float t = s.normalizedValue();
  Rect white = AtlasUv(atlas_.whiteRect());
  float barH = std::max(2.f, r.height * 0.35f);
  Rect bar{r.x, r.center().y - barH / 2, r.width * t, barH};
  Color fill = s.IsInteractable() ? Color{0.35f, 0.75f, 0.95f, 1} : Color{0.6f, 0.6f, 0.6f, 0.6f};
  AddQuad(bar, white, fill, false, out);
  float hs = r.height;
  // The handle is centred on the end of the bar, so at 0 and 1 a quarter of the height sticks out
  // past the rectangle.
  AddQuad({r.x + r.width * t - hs * 0.25f, r.y, hs * 0.5f, hs}, white,
          s.IsInteractable() ? Color::white() : Color{0.8f, 0.8f, 0.8f, 0.6f}, false, out);
}

void HudBatcher::AddWidget(const GameObject& go, Rect r, float unitScale, HudGeometry& out) {
  // Later steps divide by the width and height, so an empty rectangle has to stop here.
  if (r.width <= 0 || r.height <= 0) return;
  const Button* button = go.GetComponent<Button>();
  for (auto& comp : go.components()) {
    auto* g = dynamic_cast<const Graphic*>(comp.get());
    if (!g || !g->enabled()) continue;
    Color c = g->color;
    if (button) c = ButtonTint(c, button->IsInteractable(), button->pressedVisual());
    if (auto* img = dynamic_cast<const Image*>(g))
      AddImage(*img, r, c, out);
    else if (auto* text = dynamic_cast<const Text*>(g))
      AddText(*text, r, unitScale, c, out);
  }
  if (auto* slider = go.GetComponent<Slider>();
      slider && slider->enabled() && !slider->fillRect && !slider->handleRect)
    AddSliderParts(*slider, r, out);
}

void HudBatcher::Build(const Runtime& runtime, HudGeometry& out) {
  out.Clear();
  for (const HudEntry& e : HudDrawOrder(runtime)) {
    auto* rt = e.object->GetComponent<RectTransform>();
    if (!rt) continue;
    // Font sizes follow the canvas scale and the object's vertical scale: 2 and 0.5 cancel out to
    // 1.
    AddWidget(*e.object, rt->screenRect(), e.canvas->scaleFactor() * rt->transform().lossyScale().y,
              out);
  }
}

}  // namespace cs
