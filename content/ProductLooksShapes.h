#pragma once
// The packs products come in, made in code: one mesh per kind and size, shared by every product
// of that kind. Colours and print come from the product's label texture: the mesh's plain parts
// sample one cell of the palette strip along the texture's top, its printed faces the label.
#include <string>

#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

namespace cs::content {

// The label texture's layout: the label fills the rows below kLabelRows, two panels side by side
// (a pack's front and back, or the two halves round a bottle); the palette strip sits above.
inline constexpr int kLabelWidth = 256;
inline constexpr int kLabelHeight = 128;
inline constexpr int kLabelRows = 112;
inline constexpr int kPaletteCells = 8;
enum PaletteCell { kBody, kBand, kTrim, kMetal, kWhite, kDark, kCard, kLeaf };

struct PackShape {
  MeshRef mesh;
  // Width over height of one label panel as it stands on the pack, so the print keeps its shape.
  float panelAspect = 1;
};

// The pack of `kind` fitted to a product of `size` (its collider, standing on y = 0).
PackShape PackOfKind(const std::string& kind, Vector3 size);

}  // namespace cs::content
