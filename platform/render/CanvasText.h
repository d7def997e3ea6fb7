#pragma once
// Text painted into a SpriteCanvas with a TrueType face: labels and signs made in code. Only
// painting calls these, so a run that paints nothing never needs a font.
#include <string_view>

#include "platform/render/Font.h"
#include "platform/render/SpriteAtlas.h"

namespace cs {

// Width in pixels of one line of text (UTF-8) at an em height of pixelSize.
float CanvasTextWidth(const FontFace& face, std::string_view text, float pixelSize);
// Paints one line with its baseline's left end at `pen` (canvas pixels, origin lower-left),
// stretched across by xScale (a label whose pixels are not square on the pack).
void PaintCanvasText(SpriteCanvas& canvas, const FontFace& face, std::string_view text, Vector2 pen,
                     float pixelSize, Color color, float xScale = 1);
// The largest size up to maxSize at which the text fits in `width` pixels.
float FitCanvasText(const FontFace& face, std::string_view text, float width, float maxSize);

}  // namespace cs
