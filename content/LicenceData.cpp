/*
 * Reads the store's licence, service and furniture offers from JSON and checks them strictly
 * against the product catalog. LoadLicences first derives the number of licences from the catalog,
 * then reads the three lists into a temporary and hands it over when all of it has passed. The
 * first problem found ends the reading with a message that names the file and the field.
 * GameLicences does this once, on first use, and keeps both the data and the message.
 */
#include "content/LicenceData.h"

#include <exception>
#include <tuple>

#include "content/CatalogData.h"
#include "content/DataFiles.h"
#include "platform/log/Debug.h"
#include "platform/storage/Json.h"

namespace cs::content {

namespace {

using nlohmann::json;

// Returns false so that a check can store its message and leave in one statement. Callers not
// interested in the text may pass a null error.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Reads a list of exactly `want` level and price pairs. Entries are appended as they pass, so a
// failure can leave some of them in `out`; the caller passes a temporary for that reason.
bool ReadCards(const json& doc, std::string_view file, const char* list, size_t want,
               std::vector<CardPrice>& out, std::string* error) {
  auto it = doc.find(list);
  if (it == doc.end() || !it->is_array())
    return Fail(error, fmt::format("{}: field \"{}\": missing or not a list", file, list));
  if (it->size() != want)
    return Fail(error, fmt::format("{}: field \"{}\": has {} entries, needs {}", file, list,
                                   it->size(), want));
  for (size_t i = 0; i < it->size(); ++i) {
    const json& e = (*it)[i];
    if (!e.is_object()) return Fail(error, fmt::format("{}: {}[{}]: not an object", file, list, i));
    for (auto& [key, value] : e.items())
      if (key != "level" && key != "price")
        return Fail(error, fmt::format("{}: {}[{}]: field \"{}\": unknown", file, list, i, key));
    CardPrice card;
    // Each entry names a field, where to store it and its least value: a level may be 0, a price
    // starts at 1.
    for (auto [field, slot, least] :
         {std::tuple{"level", &card.level, 0}, std::tuple{"price", &card.price, 1}}) {
      // The order of the tests matters: the field must exist and be a whole number before its
      // value is read. The range is checked as long long, so 3000000000 is refused instead of
      // being cut down to an int.
      auto f = e.find(field);
      if (f == e.end() || !f->is_number_integer() || f->get<long long>() < least ||
          f->get<long long>() > 1000000)
        return Fail(error, fmt::format("{}: {}[{}]: field \"{}\": must be a whole number from {}",
                                       file, list, i, field, least));
      *slot = f->get<int>();
    }
    out.push_back(card);
  }
  return true;
}

bool ReadFurniture(const json& doc, std::string_view file, const ProductLIst& catalog,
                   std::vector<FurnitureOffer>& out, std::string* error) {
  auto it = doc.find("furniture");
  if (it == doc.end() || !it->is_array())
    return Fail(error, fmt::format("{}: field \"furniture\": missing or not a list", file));
  // The licences of the licensed pieces, in the order they must appear in the file. Unlicensed
  // pieces may stand anywhere between them.
  static constexpr int kLicensed[] = {3, 5, 6, 6};
  size_t licensed = 0;
  for (size_t i = 0; i < it->size(); ++i) {
    const json& e = (*it)[i];
    auto bad = [&](const char* field, const std::string& problem) {
      return Fail(error,
                  fmt::format("{}: furniture[{}]: field \"{}\": {}", file, i, field, problem));
    };
    if (!e.is_object())
      return Fail(error, fmt::format("{}: furniture[{}]: not an object", file, i));
    for (auto& [key, value] : e.items())
      if (key != "name" && key != "kind" && key != "levels" && key != "slots" && key != "licence" &&
          key != "buyingPrice")
        return bad(key.c_str(), "unknown");
    FurnitureOffer f;
    auto name = e.find("name");
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty())
      return bad("name", "must be a text that is not empty");
    f.name = name->get<std::string>();
    // Furniture and products are both looked up by name in the store's rows, so a name may not be
    // used twice across the two.
    if (catalog.Find(f.name)) return bad("name", "is a product's name");
    for (const FurnitureOffer& o : out)
      if (o.name == f.name) return bad("name", "repeats");
    auto kind = e.find("kind");
    if (kind == e.end() || !kind->is_string() || (*kind != "rack" && *kind != "fridge"))
      return bad("kind", "must be \"rack\" or \"fridge\"");
    f.fridge = *kind == "fridge";
    for (auto [field, slot, most] :
         {std::tuple{"levels", &f.levels, 8}, std::tuple{"slots", &f.slots, 12},
          std::tuple{"licence", &f.licence, 99}}) {
      auto v = e.find(field);
      // Licence 0 marks a piece that needs none, while levels and slots need at least 1. The
      // string_view makes this a comparison of text and not of pointers.
      int least = std::string_view(field) == "licence" ? 0 : 1;
      if (v == e.end() || !v->is_number_integer() || v->get<long long>() < least ||
          v->get<long long>() > most)
        return bad(field, fmt::format("must be a whole number from {} to {}", least, most));
      *slot = v->get<int>();
    }
    auto price = e.find("buyingPrice");
    if (price == e.end() || !price->is_number() || !(price->get<double>() > 0) ||
        price->get<double>() > 100000)
      return bad("buyingPrice", "must be a number above 0");
    f.buyingPrice = price->get<float>();
    if (f.licence > 0) {
      // The count is tested first, so a fifth licensed piece is refused before the table is read
      // past its end. With one licensed piece already read, the next must carry licence 5.
      if (licensed >= std::size(kLicensed) || f.licence != kLicensed[licensed])
        return bad("licence",
                   fmt::format("is {}; the licensed pieces belong, in order, to licences "
                               "3, 5, 6 and 6",
                               f.licence));
      ++licensed;
    }
    out.push_back(std::move(f));
  }
  // Catches the opposite case, a list that ends before all four licensed pieces have come.
  if (licensed != std::size(kLicensed))
    return Fail(error, fmt::format("{}: field \"furniture\": has {} licensed pieces, needs 4 (of "
                                   "licences 3, 5, 6 and 6)",
                                   file, licensed));
  return true;
}

}  // namespace

// On failure `out` is left as it was, since it is assigned after the last check.
bool LoadLicences(std::string_view jsonText, std::string_view fileName, const ProductLIst& catalog,
                  LicenceData& out, std::string* error) {
  // The licensed products in catalog order: licence n owns rows 3(n-1) to 3(n-1)+2 and the last
  // licence the two rows after its three.
  std::vector<const ItemList*> licensed;
  for (const ItemList& p : catalog.products)
    if (p.licence > 0) licensed.push_back(&p);
  // The count must be 3 * n + 2 with n at least 1, so 5 is the smallest: 20 rows pass and make 6
  // licences, 21 are refused.
  if (licensed.size() < 5 || licensed.size() % 3 != 2)
    return Fail(error, fmt::format("{}: the catalog has {} licensed products, needs 3 per licence "
                                   "and 2 more for the last",
                                   fileName, licensed.size()));
  size_t cards = (licensed.size() - 2) / 3;
  for (size_t r = 0; r < licensed.size(); ++r) {
    // With 20 rows and 6 licences, row 7 belongs to 7 / 3 + 1 = 3, and rows 18 and 19, past the
    // threes, to licence 6.
    int want = int(r < 3 * cards ? r / 3 + 1 : cards);
    if (licensed[r]->licence != want)
      return Fail(error, fmt::format("{}: catalog product \"{}\": field \"licence\": is {}, its "
                                     "row {} belongs to licence {}",
                                     fileName, licensed[r]->name(), licensed[r]->licence, r, want));
  }
  json doc;
  try {
    doc = json::parse(jsonText);
  } catch (const std::exception& e) {
    return Fail(error, fmt::format("{}: not valid JSON: {}", fileName, e.what()));
  }
  if (!doc.is_object()) return Fail(error, fmt::format("{}: not an object", fileName));
  LicenceData read;
  if (!ReadCards(doc, fileName, "licences", cards, read.licences, error)) return false;
  if (!ReadCards(doc, fileName, "services", 2, read.services, error)) return false;
  if (!ReadFurniture(doc, fileName, catalog, read.furniture, error)) return false;
  for (auto& [key, value] : doc.items())
    if (key != "licences" && key != "services" && key != "furniture")
      return Fail(error, fmt::format("{}: field \"{}\": unknown", fileName, key));
  out = std::move(read);
  return true;
}

// The file is read on the first call and never again, so a failed load is not retried: later calls
// return the same empty data and the same message. The message is declared before the data because
// loading writes to it.
const LicenceData& GameLicences(std::string* error) {
  static std::string failure;
  static const LicenceData data = [] {
    LicenceData read;
    auto file = ReadDataFile("licences.json", &failure);
    if (!file) {
      if (failure.empty()) failure = "licences.json: missing from the build";
    } else {
      LoadLicences(file->text, file->label, GameCatalog(), read, &failure);
    }
    return read;
  }();
  // Written on every call, so after a successful load the caller gets an empty text.
  if (error) *error = failure;
  return data;
}

}  // namespace cs::content
