/*
 * Measures and paints single lines of UTF-8 text on a sprite canvas. Measuring and painting each
 * decode the text, then walk its glyphs with the same kerning and advance sums, so a change to one
 * walk must be made in the other or fitted labels stop fitting.
 */
#include "platform/render/CanvasText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cs {

namespace {

std::vector<int> Codepoints(std::string_view text) {
  std::vector<int> out;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The mask keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F = 3, then 3 << 6 | 0x29
    // = 233.
    int cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

float CanvasTextWidth(const FontFace& face, std::string_view text, float pixelSize) {
  float width = 0;
  int previous = -1;
  for (int cp : Codepoints(text)) {
    int glyph = face.GlyphIndex(cp);
    if (previous >= 0) width += face.Kerning(previous, glyph, pixelSize);
    width += face.Advance(glyph, pixelSize);
    previous = glyph;
  }
  return width;
}

void PaintCanvasText(SpriteCanvas& canvas, const FontFace& face, std::string_view text, Vector2 pen,
                     float pixelSize, Color color, float xScale) {
  int previous = -1;
  float x = pen.x;
  for (int cp : Codepoints(text)) {
    int glyph = face.GlyphIndex(cp);
    if (previous >= 0) x += face.Kerning(previous, glyph, pixelSize);
    GlyphBitmap g = face.Rasterise(glyph, pixelSize);
    // x runs unstretched; xScale applies here to the whole distance from the pen, so spacing
    // stretches along with the glyphs.
    float left = pen.x + (x - pen.x) * xScale + static_cast<float>(g.left) * xScale;
    int top = static_cast<int>(std::lround(pen.y)) + g.top;
    int columns = static_cast<int>(std::ceil(static_cast<float>(g.width) * xScale));
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < columns; ++col) {
        // Nearest source column: a width of 5 at xScale 1.5 paints 8 columns, and column 7 reads
        // column 4.
        int from = std::min(g.width - 1, static_cast<int>(static_cast<float>(col) / xScale));
        float cover = g.coverage[static_cast<size_t>(row * g.width + from)] / 255.f;
        // Bitmap rows run top-down, the canvas's bottom-up.
        if (cover > 0)
          canvas.Blend(static_cast<int>(std::lround(left)) + col, top - 1 - row, color, cover);
      }
    x += face.Advance(glyph, pixelSize);
    previous = glyph;
  }
}

float FitCanvasText(const FontFace& face, std::string_view text, float width, float maxSize) {
  float natural = CanvasTextWidth(face, text, maxSize);
  // Width grows linearly with size: 200 pixels at size 40 becomes 100 at size 20. Text measuring 0
  // keeps maxSize, avoiding a division by zero.
  return natural <= width || natural <= 0 ? maxSize : maxSize * width / natural;
}

}  // namespace cs
