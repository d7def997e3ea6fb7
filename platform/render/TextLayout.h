#pragma once
// Lays a label's text out in its rectangle: rich-text spans, word wrapping, line breaks and the
// nine alignments, giving one quad per visible glyph in screen pixels (origin lower-left).
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/GlyphCache.h"
#include "platform/ui/Widgets.h"

namespace cs {

struct TextStyle {
  int pixelSize = 32;   // the label's font size on screen
  float unitScale = 1;  // canvas units to pixels, for <size=N>
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  // One line, made smaller until it fits the rectangle (a name that must not break in two).
  bool shrinkToFit = false;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

struct GlyphQuad {
  Rect screen;
  Rect atlas;  // in the glyph cache image
  Color color;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  int lines = 0;
  Rect bounds;  // around the laid-out lines (pen advance wide, line height tall)
};

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, Rect rect,
                            GlyphCache& glyphs);

// Code points of UTF-8 text; a broken byte becomes U+FFFD.
std::vector<int> DecodeUtf8(std::string_view text);

}  // namespace cs
