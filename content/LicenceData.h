#pragma once
// The licence and service cards' levels and prices, as shipped in content/data/licences.json:
//   {"licences": [{"level": stored level >= 0, "price": whole number > 0}, ...],
//    "services": [two entries of the same form: the cashier, then the expansion]}
//    "furniture": [{"name": template name, "kind": "rack" or "fridge", "levels": 1..8,
//                   "slots": 1..12, "licence": 0 or the licence that unlocks it,
//                   "buyingPrice": number > 0 (a piece costs eight times it)}, ...]}
// The furniture rows under a licence are, in order, those of licences 3, 5, 6 and 6; the names
// must not repeat nor be a product's, since every piece is a template of that name.
// The licences must match the catalog: licence n holds its three products in catalog order and
// the last one two more, so a catalog with 3 x cards + 2 licensed products needs that many cards.
#include <string>
#include <string_view>
#include <vector>

#include "catalog/ProductLIst.h"

namespace cs::content {

struct CardPrice {
  int level = 0;
  int price = 0;
};

struct FurnitureOffer {
  std::string name;
  bool fridge = false;
  int levels = 0;
  int slots = 0;
  int licence = 0;
  float buyingPrice = 0;
};

struct LicenceData {
  std::vector<CardPrice> licences;
  std::vector<CardPrice> services;
  std::vector<FurnitureOffer> furniture;
};

// Checks the file against the catalog; on failure `error` names the file, the entry and the field
// and `out` is unchanged.
bool LoadLicences(std::string_view jsonText, std::string_view fileName, const ProductLIst& catalog,
                  LicenceData& out, std::string* error);

// The game's cards, loaded from the embedded licences.json against the game's catalog on first
// use. If that failed the lists are empty and `error` receives the message on every call (the
// start-up stops on it).
const LicenceData& GameLicences(std::string* error = nullptr);

}  // namespace cs::content
