#pragma once
// A product's label texture, painted in code the first time it is drawn: two panels of print
// (the product's name on a band of its colour, the maker's mark) above which a palette strip
// holds the pack's plain colours (see ProductLooksShapes.h).
#include <string>

#include "catalog/ItemList.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

namespace cs::content {

// The bold face labels and signs are painted with, from wherever the renderer looks for its
// font; read once, on the first painting. Null when there is none.
const FontFace* PaintFace();

// The name a label prints: the product's name with spaces for underscores.
std::string DisplayName(const std::string& productName);
// Paints the whole texture into a canvas of kLabelWidth x kLabelHeight; panelAspect is one
// panel's width over its height on the pack. Without a font the print is left out.
void PaintLabel(SpriteCanvas& canvas, const std::string& productName, const ProductLook& look,
                float panelAspect);
// The texture, painted on first use.
TextureRef LabelTexture(const std::string& productName, const ProductLook& look, float panelAspect);

}  // namespace cs::content
