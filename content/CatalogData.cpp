/*
 * Turns the product catalog's JSON text into item rows and registers an object template for each.
 * A load runs in two stages: Parse checks the entries one by one and stops at the first problem,
 * and only when they all pass does LoadCatalog give the rows their icon cells, register their
 * templates and hand the list over. GameCatalog does this once for the embedded file and keeps the
 * result, failed or not. The templates share one replaceable visual builder, which they look up
 * each time they build an object.
 */
#include "content/CatalogData.h"

#include "core/ProductLabel.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "catalog/ProductName.h"
#include "content/DataFiles.h"
#include "floor/InteractableObjects.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Json.h"

namespace cs::content {

namespace {

using nlohmann::json;

// ReadEntry refuses a key that is not listed here, so a new field has to be added to this list as
// well as read.
constexpr const char* kFields[] = {"name",        "displayName",  "licence", "buyingPrice",
                                   "marketPrice", "sellingPrice", "xp",      "clothing",
                                   "icon",        "look"};
// Each of these also needs a pair in kKindOfShape, or a row without its own "look.kind" ends up
// with an empty kind.
constexpr const char* kShapes[] = {"box",    "bottle", "can",  "jar",   "bag",
                                   "carton", "tube",   "ball", "shirt", "trousers"};

// The pack a silhouette stands for when a row names no kind of its own.
constexpr std::pair<const char*, const char*> kKindOfShape[] = {
    {"box", "box"},      {"bottle", "bottle"},  {"can", "can"},   {"jar", "jar"},
    {"bag", "packet"},   {"carton", "carton"},  {"tube", "tube"}, {"ball", "fruit"},
    {"shirt", "folded"}, {"trousers", "folded"}};
constexpr const char* kDefaultMaker = "Corner Shop";

// Held in a function so it exists from the first call, whatever the start-up order; the reference
// lets the setter replace what templates read later.
std::function<void(GameObject&, const ItemList&)>& VisualBuilder() {
  static std::function<void(GameObject&, const ItemList&)> builder;
  return builder;
}

// Where in the file a problem is, so the message leads straight to the line to fix.
class EntryErrors {
 public:
  // Only a view of the file name is kept, so the text behind it must outlive this object; Parse
  // makes a new one for each entry.
  EntryErrors(std::string_view file, size_t index) : file_(file), index_(index) {}
  void Named(const std::string& name) { name_ = name; }
  // Always false, so a check can `return Fail(...)`. An empty field blames the whole entry.
  bool Fail(std::string_view field, std::string_view problem) {
    // The index counts from 0, so the fourth entry with a negative xp reads: products[3]
    // "Oat_Flakes": field "xp": must not be negative. Until Named is called the entry shows as (no
    // name).
    std::string entry = name_ ? fmt::format("\"{}\"", *name_) : std::string("(no name)");
    message = field.empty() ? fmt::format("{}: products[{}] {}: {}", file_, index_, entry, problem)
                            : fmt::format("{}: products[{}] {}: field \"{}\": {}", file_, index_,
                                          entry, field, problem);
    return false;
  }
  // Each Fail overwrites this. The readers return at their first failure, so it holds the first
  // problem found.
  std::string message;

 private:
  std::string_view file_;
  size_t index_;
  std::optional<std::string> name_;
};

// Looks up a required field. Null means the problem is already recorded, so callers just return
// false; otherwise the pointer refers into `entry` and lasts only as long as that does.
const json* Field(const json& entry, const char* field, EntryErrors& errors) {
  auto it = entry.find(field);
  if (it == entry.end()) {
    errors.Fail(field, "missing");
    return nullptr;
  }
  return &*it;
}

bool ReadNumber(const json& entry, const char* field, float& out, EntryErrors& errors) {
  const json* v = Field(entry, field, errors);
  if (!v) return false;
  if (!v->is_number()) return errors.Fail(field, "must be a number");
  double d = v->get<double>();
  // Checked while still a double, because narrowing a value beyond float's range is undefined:
  // 1e39 is a finite double but too large for a float.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return errors.Fail(field, "out of range");
  out = static_cast<float>(d);
  return true;
}

// Accepts exactly "#" and six hex digits in either case. `out` is written only once all three
// channels have been read.
bool ReadColour(const json& value, Color& out) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != 7 || text[0] != '#') return false;
  auto hex = [&](size_t at) {
    char ch = text[at];
    return ch >= '0' && ch <= '9'   ? ch - '0'
           : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
           : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                    : -1;
  };
  int channel[3];
  for (size_t c = 0; c < 3; ++c) {
    // Channel c takes its digits from positions 1 + 2c and 2 + 2c, so "#c9995e" gives 12 * 16 + 9
    // = 201, then 153 and 94.
    int high = hex(1 + 2 * c), low = hex(2 + 2 * c);
    if (high < 0 || low < 0) return false;
    channel[c] = high * 16 + low;
  }
  out = Color::FromBytes(channel[0], channel[1], channel[2]);
  return true;
}

bool ReadLook(const json& entry, ProductLook& out, EntryErrors& errors) {
  const json* icon = Field(entry, "icon", errors);
  if (!icon) return false;
  if (!icon->is_object()) return errors.Fail("icon", "must be an object with shape and colors");
  for (auto& [key, value] : icon->items())
    if (key != "shape" && key != "colors") return errors.Fail("icon." + key, "unknown field");
  auto shape = icon->find("shape");
  if (shape == icon->end()) return errors.Fail("icon.shape", "missing");
  // The type is tested before the text is compared, since get_ref throws when the value is not a
  // string.
  bool known = false;
  if (shape->is_string())
    for (const char* s : kShapes) known = known || shape->get_ref<const std::string&>() == s;
  if (!known)
    return errors.Fail("icon.shape",
                       "must be one of box, bottle, can, jar, bag, carton, tube, ball, shirt, "
                       "trousers");
  out.shape = shape->get<std::string>();
  auto colours = icon->find("colors");
  if (colours == icon->end()) return errors.Fail("icon.colors", "missing");
  // The order matters: the list must be known to hold two items before they are indexed. A bad
  // second colour leaves `primary` already set, which does no harm because Parse drops the failed
  // row.
  if (!colours->is_array() || colours->size() != 2 || !ReadColour((*colours)[0], out.primary) ||
      !ReadColour((*colours)[1], out.secondary))
    return errors.Fail("icon.colors", "must be two colours written as \"#rrggbb\"");
  return true;
}

// The optional "look": the pack's kind, the label's band colour and the maker's name; each
// missing part falls back on the icon (its silhouette's pack, its second colour) and the shop's
// own brand.
bool ReadPack(const json& entry, ProductLook& out, EntryErrors& errors) {
  // Defaults go in first and "look" then overrides them part by part, so an empty object is valid
  // and changes nothing. A "bag" icon alone gives the kind "packet".
  out.kind.clear();
  for (auto [shape, kind] : kKindOfShape)
    if (out.shape == shape) out.kind = kind;
  out.band = out.secondary;
  out.maker = kDefaultMaker;
  auto look = entry.find("look");
  if (look == entry.end()) return true;
  if (!look->is_object()) return errors.Fail("look", "must be an object with kind, band and maker");
  for (auto& [key, value] : look->items()) {
    if (key == "kind") {
      bool known = false;
      if (value.is_string())
        for (const char* k : kProductKinds)
          known = known || value.get_ref<const std::string&>() == k;
      if (!known)
        return errors.Fail("look.kind",
                           "must be one of bottle, can, carton, jar, packet, box, loaf, fruit, "
                           "tray, tube, folded");
      out.kind = value.get<std::string>();
    } else if (key == "band") {
      if (!ReadColour(value, out.band))
        return errors.Fail("look.band", "must be a colour written as \"#rrggbb\"");
    } else if (key == "maker") {
      if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
          value.get_ref<const std::string&>().size() > 24)
        return errors.Fail("look.maker", "must be text of 1 to 24 characters");
      out.maker = value.get<std::string>();
    } else {
      return errors.Fail("look." + key, "unknown field");
    }
  }
  return true;
}

bool ReadEntry(const json& entry, ItemList& row, std::string& name, EntryErrors& errors) {
  if (!entry.is_object()) return errors.Fail("", "must be an object");
  const json* n = Field(entry, "name", errors);
  if (!n) return false;
  if (!n->is_string()) return errors.Fail("name", "must be text");
  name = n->get<std::string>();
  if (name.empty()) return errors.Fail("name", "must not be empty");
  // The name is read before the other fields so that every later message about this entry can
  // quote it.
  errors.Named(name);
  if (CleanProductName(name) != name)
    return errors.Fail("name",
                       "must not contain \"(Clone)\" or \" Ad\" or start or end with white "
                       "space, as shelves and saves strip those from object names");

  // Runs before the remaining required fields are looked up, so a misspelt "license" is reported
  // as an unknown field rather than as a missing "licence".
  for (auto& [key, value] : entry.items()) {
    bool known = false;
    for (const char* f : kFields) known = known || key == f;
    if (!known) return errors.Fail(key, "unknown field");
  }

  row.displayName = DefaultDisplayName(name);
  if (auto shown = entry.find("displayName"); shown != entry.end()) {
    if (!shown->is_string()) return errors.Fail("displayName", "must be text");
    row.displayName = shown->get<std::string>();
    // Also catches the empty string, as both cases find no character other than a space or tab.
    if (row.displayName.find_first_not_of(" \t") == std::string::npos)
      return errors.Fail("displayName", "must not be empty");
  }

  const json* licence = Field(entry, "licence", errors);
  if (!licence) return false;
  if (!licence->is_number_integer()) return errors.Fail("licence", "must be a whole number");
  // The parser stores negative integers as signed and the others as unsigned, so each is checked
  // in its own 64-bit type before narrowing to int: 2147483648 fails the first test and -1 the
  // second.
  if (licence->is_number_unsigned() ? licence->get<uint64_t>() > INT_MAX
                                    : licence->get<int64_t>() < 0)
    return errors.Fail("licence", "must be from 0 to 2147483647");
  row.licence = licence->get<int>();

  if (!ReadNumber(entry, "buyingPrice", row.productOriginalPrice, errors)) return false;
  // Tested after narrowing to float, so a positive number too small for a float, which becomes 0,
  // is refused too.
  if (!(row.productOriginalPrice > 0)) return errors.Fail("buyingPrice", "must be above 0");
  if (!ReadNumber(entry, "marketPrice", row.productMarketPrice, errors)) return false;
  if (row.productMarketPrice < row.productOriginalPrice)
    return errors.Fail("marketPrice", "must not be below buyingPrice");
  if (!ReadNumber(entry, "sellingPrice", row.productPickedPrice, errors)) return false;
  // Both bounds are inclusive: with a buying price of 2 and a market price of 3, anything from 2
  // to 3 passes.
  if (row.productPickedPrice < row.productOriginalPrice)
    return errors.Fail("sellingPrice", "must not be below buyingPrice");
  if (row.productPickedPrice > row.productMarketPrice)
    return errors.Fail("sellingPrice", "must not be above marketPrice");
  if (!ReadNumber(entry, "xp", row.productXP, errors)) return false;
  if (row.productXP < 0) return errors.Fail("xp", "must not be negative");

  const json* clothing = Field(entry, "clothing", errors);
  if (!clothing) return false;
  if (!clothing->is_boolean()) return errors.Fail("clothing", "must be true or false");
  row.clothing = clothing->get<bool>();

  // ReadLook must come first, since ReadPack takes its defaults from the shape and second colour
  // it stores.
  return ReadLook(entry, row.look, errors) && ReadPack(entry, row.look, errors);
}

// Fills `rows` and `names` in step, so one index serves both. On failure they may hold the entries
// before the bad one, and the caller must discard them.
bool Parse(std::string_view jsonText, std::string_view fileName, std::vector<ItemList>& rows,
           std::vector<std::string>& names, std::string& error) {
  std::string why;
  std::optional<json> doc = ParseJson(jsonText, &why);
  if (!doc) {
    error = fmt::format("{}: not valid JSON: {}", fileName, why);
    return false;
  }
  if (!doc->is_object()) {
    error = fmt::format("{}: must be an object with a \"products\" list", fileName);
    return false;
  }
  for (auto& [key, value] : doc->items())
    if (key != "products") {
      error = fmt::format("{}: field \"{}\": unknown field", fileName, key);
      return false;
    }
  auto list = doc->find("products");
  if (list == doc->end() || !list->is_array()) {
    error = fmt::format("{}: field \"products\": {}", fileName,
                        list == doc->end() ? "missing" : "must be a list");
    return false;
  }
  if (list->empty()) {
    error = fmt::format("{}: field \"products\": the list is empty", fileName);
    return false;
  }
  std::map<std::string, size_t, std::less<>> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    EntryErrors errors(fileName, i);
    ItemList row;
    std::string name;
    if (!ReadEntry((*list)[i], row, name, errors)) {
      error = errors.message;
      return false;
    }
    // emplace keeps the first index for a name, so with A, B, A the third entry fails with
    // "repeats products[0]". It copies the name, which leaves the original free to be moved below.
    if (auto [it, fresh] = seen.emplace(name, i); !fresh) {
      errors.Fail("name", fmt::format("repeats products[{}]", it->second));
      error = errors.message;
      return false;
    }
    rows.push_back(std::move(row));
    names.push_back(std::move(name));
  }
  return true;
}

void RegisterTemplate(const std::string& name, ItemList& row) {
  // The template keeps its own copy of the row, so it stays valid whatever happens to the list
  // it was loaded into.
  auto snapshot = std::make_shared<ItemList>(row);
  Templates::Register(name, [snapshot, name]() -> GameObject& {
    GameObject& product = GameObject::Create(name);
    product.AddComponent<InteractableObjects>().type = Type::product;
    // The builder is looked up when an object is made, not when its template is registered, so one
    // set later still reaches templates that already exist. The object already has its
    // InteractableObjects by then.
    if (auto& visuals = VisualBuilder()) visuals(product, *snapshot);
    return product;
  });
  // The prefab can only be found once registered, so it is filled in afterwards, in the row and in
  // the snapshot the template shares.
  row.productPrefab = Templates::Find(name);
  snapshot->productPrefab = row.productPrefab;
}

}  // namespace

bool LoadCatalog(std::string_view jsonText, std::string_view fileName, ProductLIst& out,
                 std::string* error) {
  std::string message;
  try {
    std::vector<ItemList> rows;
    std::vector<std::string> names;
    if (Parse(jsonText, fileName, rows, names, message)) {
      for (size_t i = 0; i < rows.size(); ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = names[i];
        float column = static_cast<float>(static_cast<int>(i) % kIconAtlasColumns);
        float line = static_cast<float>(static_cast<int>(i) / kIconAtlasColumns);
        float cell = static_cast<float>(kIconCellPixels);
        sprite->atlasRect = Rect{column * cell, line * cell, cell, cell};
        sprite->size = Vector2{cell, cell};
        rows[i].productSprite = std::move(sprite);
        // Comes after the sprite is set, because the template copies the row here, and before the
        // rows are moved out, because it also sets the row's prefab.
        RegisterTemplate(names[i], rows[i]);
      }
      out.products = std::move(rows);
      return true;
    }
  } catch (const std::exception& e) {
    message = fmt::format("{}: could not be read: {}", fileName, e.what());
  }
  if (error) *error = message;
  return false;
}

// Rows without a name and names still registered are skipped, so a repeated call adds nothing; a
// row registered again gets its new prefab.
void RegisterCatalogTemplates(ProductLIst& catalog) {
  for (ItemList& row : catalog.products)
    if (std::string name = row.name(); !name.empty() && !Templates::Find(name))
      RegisterTemplate(name, row);
}

ProductLIst& GameCatalog(std::string* error) {
  struct Loaded {
    ProductLIst catalog;
    std::string error;
  };
  // Runs on the first call only. A failure is kept as well, so the file is not tried again and the
  // error is logged once.
  static Loaded loaded = [] {
    Loaded l;
    if (auto file = ReadDataFile("catalog.json", &l.error)) {
      LoadCatalog(file->text, file->label, l.catalog, &l.error);
    } else if (l.error.empty()) {
      l.error = "catalog.json: not built into the game";
    }
    if (!l.error.empty()) Debug::LogError(l.error);
    return l;
  }();
  // Written on success too, so an empty text tells the caller that the catalog loaded.
  if (error) *error = loaded.error;
  return loaded.catalog;
}

// Affects objects built from now on; those already made keep the visuals they have.
void SetProductVisualBuilder(std::function<void(GameObject&, const ItemList&)> builder) {
  VisualBuilder() = std::move(builder);
}

}  // namespace cs::content
