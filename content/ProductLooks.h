#pragma once
#include "platform/render/Material.h"

namespace cs {
class ProductLIst;
struct ItemList;
}  // namespace cs

namespace cs::content {

// Draws every product's icon into the HUD atlas and hands it to the catalog row.
void InstallProductIcons(ProductLIst& catalog);

// Gives every product template its shelf model; call before any product is made.
void InstallProductLooks();

// The material a product's label is printed with (boxes print it on their sides); null in a run
// that draws nothing.
MaterialRef ProductLabelMaterial(const ItemList& row);

}  // namespace cs::content
