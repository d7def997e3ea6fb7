#pragma once

namespace cs {
class ProductLIst;
}

namespace cs::content {

// Draws every product's icon into the HUD atlas and hands it to the catalog row.
void InstallProductIcons(ProductLIst& catalog);

// Gives every product template its shelf model; call before any product is made.
void InstallProductLooks();

}  // namespace cs::content
