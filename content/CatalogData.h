#pragma once
// The product catalog as shipped in content/data/catalog.json: reading and checking the file,
// and making one object template per product in the "RerodUvadThings/" registry.
//
// The file is an object with one list, "products"; each entry has exactly these fields:
//   "name"          text, the product and template name; must not be empty, must not repeat,
//                   and must already be clean (no "(Clone)", no " Ad", no surrounding blanks),
//                   since shelves and saves clean object names before looking them up
//   "displayName"   optional text, not blank: what a player reads for the product; by default
//                   the name with spaces for the underscores
//   "licence"       whole number >= 0; 0 for the starter range
//   "buyingPrice"   number > 0, one unit at the computer store (a box is 8 units)
//   "marketPrice"   number >= buyingPrice
//   "sellingPrice"  number, buyingPrice <= sellingPrice <= marketPrice: the default price must
//                   neither lose money nor be refused by the customers who judge prices
//   "xp"            number >= 0, experience per unit sold
//   "clothing"      true or false
//   "icon"          {"shape": one of the ProductLook shapes, "colors": ["#rrggbb", "#rrggbb"]}
//   "look"          optional {"kind": one of kProductKinds, "band": "#rrggbb", "maker": text of
//                   1 to 24 characters}, each part optional: the shelf model's pack, its label's
//                   band and maker; by default the icon's pack, its second colour, the shop's brand
// Every field but "displayName" and "look" is required. Unknown fields are refused too, so a
// misspelt field name cannot pass unnoticed.
#include <functional>
#include <string>
#include <string_view>

#include "catalog/ProductLIst.h"

namespace cs {
class GameObject;
}

namespace cs::content {

// The packs a shelf model can be.
inline constexpr const char* kProductKinds[] = {
    "bottle", "can", "carton", "jar", "packet", "box", "loaf", "fruit", "tray", "tube", "folded"};

// Icons are cells of this size in the HUD atlas, row by row in catalog order.
inline constexpr int kIconCellPixels = 128;
inline constexpr int kIconAtlasColumns = 8;

// Checks the whole file first; only a valid file replaces `out` and registers its templates
// (a cleared template registry gets them again from `RegisterCatalogTemplates`).
// On failure `out` is unchanged and `error` (when given) receives one line naming the file, the
// entry (index and name) and the field, for example
//   catalog.json: product 3 "Oat_Flakes": field "marketPrice": must not be below buyingPrice
bool LoadCatalog(std::string_view jsonText, std::string_view fileName, ProductLIst& out,
                 std::string* error);

// The game's catalog, loaded from the embedded catalog.json on first use. If that failed the
// list is empty and `error` receives the message on every call (the start-up stops on it).
ProductLIst& GameCatalog(std::string* error = nullptr);
// Registers again the product templates of a catalog whose names the registry lost.
void RegisterCatalogTemplates(ProductLIst& catalog);

// Product models are added by the presentation layer: when set, every product template calls
// this on the object it builds. Set it before products are made; null removes it.
void SetProductVisualBuilder(std::function<void(GameObject&, const ItemList&)> builder);

}  // namespace cs::content
