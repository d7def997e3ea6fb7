/*
 * Turns the saved floor's records into text and back, keeping no state between calls. Writers
 * build ordered JSON from the small helpers and end in Dump; readers parse through RecordReader
 * and give up at the first member that fails, so a caller never gets a half-filled record. Held
 * stock has its own line format instead of JSON. Each writer and its reader must change together,
 * since member names and shapes are spelt out in both.
 */
#include "core/WorldFiles.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/RecordReader.h"

namespace cs {
namespace {

using nlohmann::json;
// Written member order is part of the file format, so the writers keep insertion order.
using ordered = nlohmann::ordered_json;

// The same text options as the platform's JSON helpers (which sort members): invalid UTF-8 in a
// name becomes U+FFFD instead of throwing.
std::string Dump(const ordered& value, int indent) {
  // An indent of -1 puts everything on one line, and false leaves non-ASCII characters as UTF-8
  // instead of escaping them.
  return value.dump(indent, ' ', false, ordered::error_handler_t::replace);
}

// A float goes into the file as its shortest decimal text ("4.62", not "4.619999885559082"),
// which reads back as the very same float. Values that are not finite would come out as null and
// make the whole file unreadable, so they are written as 0.
double FileNumber(float value) {
  if (!std::isfinite(value)) return 0.0;
  char text[64];
  // JSON numbers are held as doubles, and widening 4.62f directly would carry the float's rounding
  // along. Parsing its shortest text as a double gives 4.62 itself. to_chars writes no terminating
  // null, so written.ptr marks the end.
  auto written = std::to_chars(text, text + sizeof text, value);
  double out = 0;
  std::from_chars(text, written.ptr, out);
  return out;
}

// The same rule as FileNumber's for values that are not finite; AsWritten matches the file only
// while the two agree.
float Finite(float value) {
  return std::isfinite(value) ? value : 0.f;
}

ordered Vector(Vector3 v) {
  ordered o = ordered::object();
  o["x"] = FileNumber(v.x);
  o["y"] = FileNumber(v.y);
  o["z"] = FileNumber(v.z);
  return o;
}

ordered Rotation(Quaternion q) {
  ordered o = ordered::object();
  o["x"] = FileNumber(q.x);
  o["y"] = FileNumber(q.y);
  o["z"] = FileNumber(q.z);
  o["w"] = FileNumber(q.w);
  return o;
}

ordered Pose(Vector3 position, Quaternion rotation) {
  ordered o = ordered::object();
  o["position"] = Vector(position);
  o["rotation"] = Rotation(rotation);
  return o;
}

}  // namespace

// Works number by number: a position of (NaN, 2, 3) becomes (0, 2, 3), not the origin. The name
// and the quantity pass through unchanged.
InstantiatedObjectData AsWritten(InstantiatedObjectData entry) {
  entry.position = {Finite(entry.position.x), Finite(entry.position.y), Finite(entry.position.z)};
  entry.rotation = {Finite(entry.rotation.x), Finite(entry.rotation.y), Finite(entry.rotation.z),
                    Finite(entry.rotation.w)};
  return entry;
}

std::string WritePlayerData(const PlayerData& data) {
  ordered o = ordered::object();
  o["position"] = Vector(data.position);
  o["hours"] = FileNumber(data.hours);
  o["minutes"] = FileNumber(data.minutes);
  o["days"] = data.days;
  return Dump(o, -1);
}

std::string WriteGameData(const GameData& data) {
  ordered list = ordered::array();
  for (const InstantiatedObjectData& e : data.instantiatedObjects) {
    ordered o = ordered::object();
    o["prefabName"] = e.prefabName;
    o["position"] = Vector(e.position);
    o["rotation"] = Rotation(e.rotation);
    o["quantity"] = e.quantity;
    list.push_back(std::move(o));
  }
  ordered o = ordered::object();
  o["instantiatedObjects"] = std::move(list);
  return Dump(o, -1);
}

// Without a pose this writes "{}", which ReadSelfData takes as a valid record with no pose.
std::string WriteSelfData(const SelfData& data) {
  ordered o = ordered::object();
  if (data.instantiatedObject)
    o["instantiatedObject"] =
        Pose(data.instantiatedObject->position, data.instantiatedObject->rotation);
  return Dump(o, -1);
}

std::string WriteShelfData(const ShelfData& data) {
  ordered products = ordered::array();
  for (const ProductData& p : data.products) {
    ordered o = ordered::object();
    o["productName"] = p.productName;
    o["position"] = Vector(p.position);
    o["scale"] = Vector(p.scale);
    o["rotation"] = Rotation(p.rotation);
    products.push_back(std::move(o));
  }
  ordered o = ordered::object();
  o["shelfName"] = data.shelfName;
  o["position"] = Vector(data.position);
  o["products"] = std::move(products);
  return Dump(o, 4);
}

std::optional<PlayerData> ReadPlayerData(std::string_view text, std::string* error) {
  RecordReader r(error);
  std::optional<json> doc = r.Document(text);
  if (!doc) return std::nullopt;
  PlayerData out;
  // The empty text stands where list entries pass their place in the list: these members sit at
  // the top level. The chain stops at the first failure, and the partly filled record is dropped.
  if (!r.Vector(*doc, "position", "", out.position) || !r.Float(*doc, "hours", "", out.hours) ||
      !r.Float(*doc, "minutes", "", out.minutes) || !r.Int(*doc, "days", "", out.days))
    return std::nullopt;
  return out;
}

// One bad entry refuses the whole list, not just that entry. An empty list is valid and gives a
// record with no objects.
std::optional<GameData> ReadGameData(std::string_view text, std::string* error) {
  RecordReader r(error);
  std::optional<json> doc = r.Document(text);
  if (!doc) return std::nullopt;
  const json* list = r.Array(*doc, "instantiatedObjects", "");
  if (!list) return std::nullopt;
  GameData out;
  out.instantiatedObjects.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    std::string at = RecordReader::Index("instantiatedObjects", i);
    InstantiatedObjectData e;
    if (!r.Object(item, at) || !r.String(item, "prefabName", at, e.prefabName) ||
        !r.Vector(item, "position", at, e.position) ||
        !r.Rotation(item, "rotation", at, e.rotation) || !r.Int(item, "quantity", at, e.quantity))
      return std::nullopt;
    out.instantiatedObjects.push_back(std::move(e));
  }
  return out;
}

std::optional<SelfData> ReadSelfData(std::string_view text, std::string* error) {
  RecordReader r(error);
  std::optional<json> doc = r.Document(text);
  if (!doc) return std::nullopt;
  SelfData out;
  // Checked before the lookup because [] on a non-const JSON object would add a null member for a
  // missing name. A missing pose is fine, but one that is present must read completely.
  if (!doc->contains("instantiatedObject")) return out;
  const json& pose = (*doc)["instantiatedObject"];
  InstantiatedSelfData self;
  if (!r.Object(pose, "instantiatedObject") ||
      !r.Vector(pose, "position", "instantiatedObject", self.position) ||
      !r.Rotation(pose, "rotation", "instantiatedObject", self.rotation))
    return std::nullopt;
  out.instantiatedObject = self;
  return out;
}

std::optional<ShelfData> ReadShelfData(std::string_view text, std::string* error) {
  RecordReader r(error);
  std::optional<json> doc = r.Document(text);
  if (!doc) return std::nullopt;
  ShelfData out;
  if (!r.String(*doc, "shelfName", "", out.shelfName) ||
      !r.Vector(*doc, "position", "", out.position))
    return std::nullopt;
  const json* list = r.Array(*doc, "products", "");
  if (!list) return std::nullopt;
  out.products.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    std::string at = RecordReader::Index("products", i);
    ProductData p;
    if (!r.Object(item, at) || !r.String(item, "productName", at, p.productName) ||
        !r.Vector(item, "position", at, p.position) || !r.Vector(item, "scale", at, p.scale) ||
        !r.Rotation(item, "rotation", at, p.rotation))
      return std::nullopt;
    out.products.push_back(std::move(p));
  }
  return out;
}

// Skips just what the reader would refuse, a count of 0 or less or an empty name. Three of "Milk"
// become "3 Milk" and a line end; with nothing held the text is empty. The map gives the lines
// their name order.
std::string WriteHeldStock(const HeldStock& held) {
  std::string text;
  for (const auto& [name, n] : held.products)
    if (n > 0 && !name.empty()) text += std::to_string(n) + " " + name + "\n";
  return text;
}

// Reads line by line, counting from 1 for the error text. Empty text is a valid record with no
// products, and a single bad line refuses everything.
std::optional<HeldStock> ReadHeldStock(std::string_view text, std::string* error) {
  auto refuse = [&](size_t line, const char* why) -> std::optional<HeldStock> {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return std::nullopt;
  };
  HeldStock held;
  size_t lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    size_t end = text.find('\n');
    // Requiring the final line end catches a text cut short, which could otherwise pass with a
    // clipped name, "3 Mil" for "3 Milk".
    if (end == std::string_view::npos) return refuse(lineNo, "the last line has no end");
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // Only the first space separates, so a name may contain more: "3 Oat Milk" is 3 of "Oat Milk".
    // "3 " is refused for having no name.
    size_t space = line.find(' ');
    if (space == std::string_view::npos || space + 1 >= line.size())
      return refuse(lineNo, "not a count and a name");
    int n = 0;
    auto [stop, ec] = std::from_chars(line.data(), line.data() + space, n);
    // from_chars must use up everything before the space: "3x Milk" stops at the x and is refused.
    // A leading space leaves it nothing to parse, a count too large for int sets ec, and "-2"
    // parses but fails the last test.
    if (ec != std::errc() || stop != line.data() + space || n <= 0)
      return refuse(lineNo, "the count is not a whole number above 0");
    std::string name(line.substr(space + 1));
    // emplace leaves the earlier entry alone when the name is already there and reports false, so
    // a repeated product is refused, neither summed nor overwritten.
    if (!held.products.emplace(std::move(name), n).second)
      return refuse(lineNo, "the product is named twice");
  }
  return held;
}

}  // namespace cs
