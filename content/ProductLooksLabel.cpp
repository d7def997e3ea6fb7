/*
 * Paints a product's label as a texture: two equal panels of print side by side, with a strip of
 * eight flat colours above them. Creating the texture paints nothing; its pixel callback makes a
 * canvas on first demand, paints the whole label and then reads pixels out of it. Painting goes
 * from the ground colour through both panels to the strip, with y running upwards from the foot of
 * the label. The font is loaded once and kept, and without one the bands, seal and strip are still
 * painted.
 */
#include "content/ProductLooksLabel.h"

#include <algorithm>
#include <memory>

#include "content/ProductLooksShapes.h"
#include "platform/render/CanvasText.h"
#include "platform/render/SceneRenderer.h"

namespace cs::content {

namespace {

float Luminance(Color c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Dark ink on light paper, light ink on dark: mid grey 0.5 has luminance 0.5, below 0.55, so it
// gets the near-white.
Color InkOn(Color paper) {
  return Luminance(paper) > 0.55f ? Color(0.1f, 0.1f, 0.12f) : Color(0.98f, 0.98f, 0.96f);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

void PaintPanel(SpriteCanvas& c, float x0, float w, const std::string& name,
                const ProductLook& look, float xScale, const FontFace* face) {
  float h = static_cast<float>(kLabelRows);
  c.FillRect({x0, 0, w, h}, look.primary);
  // The band across the middle, edged in the trim colour.
  c.FillRect({x0, h * 0.3f, w, h * 0.36f}, look.band);
  c.FillRect({x0, h * 0.3f - 3, w, 3}, look.secondary);
  c.FillRect({x0, h * 0.66f, w, 3}, look.secondary);
  // The maker's mark: a round seal with the maker's initial, and the maker's name.
  float sealR = h * 0.1f;
  // With h = 112 the seal and its rim reach up to 94.1 + 11.2 + 2 = 107.3, which keeps them below
  // the palette rows.
  Vector2 seal{x0 + w * 0.5f, h * 0.84f};
  c.FillCircle(seal, sealR + 2, InkOn(look.primary));
  c.FillCircle(seal, sealR, look.band);
  c.FillRect({x0 + w * 0.1f, h * 0.06f, w * 0.8f, 4}, Mix(look.primary, look.band, 0.5f));
  if (!face) return;
  std::string initial = look.maker.empty() ? std::string("C") : look.maker.substr(0, 1);
  float sealSize = sealR * 1.5f;
  float iw = CanvasTextWidth(*face, initial, sealSize) * xScale;
  PaintCanvasText(c, *face, initial, {seal.x - iw / 2, seal.y - sealSize * 0.36f}, sealSize,
                  InkOn(look.band), xScale);
  // The text is measured unstretched, so the room is divided by xScale: with w = 128 and xScale =
  // 2 the limit is 57.6, which prints 115.2 wide, 0.9 of the panel.
  float makerSize = FitCanvasText(*face, look.maker, w * 0.9f / xScale, h * 0.11f);
  float mw = CanvasTextWidth(*face, look.maker, makerSize) * xScale;
  PaintCanvasText(c, *face, look.maker, {x0 + (w - mw) / 2, h * 0.12f}, makerSize,
                  InkOn(look.primary), xScale);
  float nameSize = FitCanvasText(*face, name, w * 0.92f / xScale, h * 0.24f);
  float nw = CanvasTextWidth(*face, name, nameSize) * xScale;
  PaintCanvasText(c, *face, name, {x0 + (w - nw) / 2, h * 0.48f - nameSize * 0.36f}, nameSize,
                  InkOn(look.band), xScale);
}

}  // namespace

// The static keeps a failed search as well, so a missing font is not looked for again. It owns the
// face; callers only borrow the pointer.
const FontFace* PaintFace() {
  // Only the bold face: a label never prints the regular one.
  static std::unique_ptr<FontFace> face = []() -> std::unique_ptr<FontFace> {
    std::string error;
    std::filesystem::path folder = FontSet::FindFolder(RendererOptions{}.fontFolders, &error);
    if (folder.empty()) return nullptr;
    auto bold = FontFace::Load(folder / FontSet::kBoldName, &error);
    // If the bold file does not load, the regular one is tried, and null is returned only when
    // both fail.
    return bold ? std::move(bold) : FontFace::Load(folder / FontSet::kRegularName, &error);
  }();
  return face.get();
}

std::string DisplayName(const std::string& productName) {
  std::string name = productName;
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// A panel half as wide as it is tall gets xScale = 128 / 112 / 0.5 = 2.29, since the pack squeezes
// the print by that much. The floor on panelAspect keeps the division away from zero.
void PaintLabel(SpriteCanvas& c, const std::string& productName, const ProductLook& look,
                float panelAspect) {
  c.Clear(look.primary);
  float panel = static_cast<float>(kLabelWidth) / 2;
  // A panel's pixels are panelW/128 wide and panelH/112 tall on the pack: print stretched by
  // their ratio keeps its shape.
  float xScale =
      std::clamp(panel / static_cast<float>(kLabelRows) / std::max(panelAspect, 0.05f), 0.25f, 4.f);
  const FontFace* face = PaintFace();
  std::string name = DisplayName(productName);
  for (int k = 0; k < 2; ++k)
    PaintPanel(c, panel * static_cast<float>(k), panel, name, look, xScale, face);
  // In the order of PaletteCell, because the meshes pick a column by the enum's value; each cell
  // is 32 pixels wide and 16 tall.
  const Color cells[kPaletteCells] = {look.primary,
                                      look.band,
                                      look.secondary,
                                      Color(0.78f, 0.79f, 0.81f),
                                      Color(0.96f, 0.96f, 0.95f),
                                      Color(0.16f, 0.16f, 0.18f),
                                      Color(0.62f, 0.45f, 0.28f),
                                      Color(0.3f, 0.55f, 0.2f)};
  float cell = static_cast<float>(kLabelWidth) / kPaletteCells;
  for (int k = 0; k < kPaletteCells; ++k)
    c.FillRect({cell * static_cast<float>(k), static_cast<float>(kLabelRows), cell,
                static_cast<float>(kLabelHeight - kLabelRows)},
               cells[k]);
}

TextureRef LabelTexture(const std::string& productName, const ProductLook& look,
                        float panelAspect) {
  // The canvas is painted when the texture asks for its first pixel and dropped after its last.
  auto canvas = std::make_shared<std::unique_ptr<SpriteCanvas>>();
  // Name and look are captured by value because painting happens after this call has returned; the
  // shared pointer lets copies of the callback use one canvas.
  return Texture::Create("Label:" + productName, kLabelWidth, kLabelHeight,
                         [canvas, productName, look, panelAspect](int x, int y) {
                           if (!*canvas) {
                             *canvas = std::make_unique<SpriteCanvas>(kLabelWidth, kLabelHeight);
                             PaintLabel(**canvas, productName, look, panelAspect);
                           }
                           Color c = (*canvas)->GetPixel(x, y);
                           // The colour is read before the canvas goes. A pixel asked for after
                           // this one paints the whole label again.
                           if (x == kLabelWidth - 1 && y == kLabelHeight - 1) canvas->reset();
                           return c;
                         });
}

}  // namespace cs::content
