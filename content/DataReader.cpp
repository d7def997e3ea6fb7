/*
 * Turns parsed JSON into checked values. ParseDataFile yields the root object; a DataReader pairs
 * one node with a text saying where it sits, and Child and Entry step down while extending that
 * text. The readers of named fields look the node up through Field, check it, and only then
 * convert it; a failed check ends in Fail, which throws DataError. A reader keeps a reference to
 * its node, so the parsed document must outlive the readers made from it.
 */
#include "content/DataReader.h"

#include <cmath>
#include <limits>

#include "platform/storage/Json.h"

namespace cs::content {

nlohmann::json ParseDataFile(std::string_view text, const std::string& fileName) {
  std::string error;
  auto parsed = ParseJson(text, &error);
  if (!parsed) throw DataError(fileName + ": not valid JSON: " + error);
  // Readers find things by field name, so a file holding a bare list or number is refused even
  // though it is valid JSON.
  if (!parsed->is_object()) throw DataError(fileName + ": the file must hold one JSON object");
  return *parsed;
}

// A null `field` means the node itself is at fault and drops the field part. With a place of
// `a.json: products[2]` and field `xp` the message starts `a.json: products[2]: field "xp": `.
void DataReader::Fail(const char* field, const std::string& what) const {
  throw DataError(where_ + (field ? std::string(": field \"") + field + "\"" : std::string()) +
                  ": " + what);
}

const nlohmann::json& DataReader::Field(const char* field) const {
  if (!node_.is_object()) Fail(nullptr, "must be an object");
  auto it = node_.find(field);
  if (it == node_.end()) Fail(field, "is missing");
  return *it;
}

DataReader DataReader::Child(const char* field) const {
  const auto& f = Field(field);
  if (!f.is_object()) Fail(field, "must be an object");
  return DataReader(f, where_ + "." + field);
}

// An absent list counts as 0, so a loop over it does not run; a field that is present but not a
// list still fails.
size_t DataReader::Count(const char* field) const {
  if (!Has(field)) return 0;
  const auto& f = Field(field);
  if (!f.is_array()) Fail(field, "must be a list");
  return f.size();
}

// `i` must be below Count(field).
DataReader DataReader::Entry(const char* field, size_t i) const {
  const auto& f = Field(field);
  std::string where = where_ + ": " + field + "[" + std::to_string(i) + "]";
  // The name is added only if it is text; a wrong one is left for whoever reads that field.
  if (f.at(i).is_object() && f.at(i).contains("name") && f.at(i)["name"].is_string())
    where += " \"" + f.at(i)["name"].get<std::string>() + "\"";
  return DataReader(f.at(i), where);
}

bool DataReader::IsFloat(const nlohmann::json& j) {
  // A number a float cannot hold would become infinity on the way in.
  return j.is_number() && std::isfinite(j.get<double>()) &&
         std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

float DataReader::Number(const char* field) const {
  const auto& f = Field(field);
  if (!IsFloat(f)) Fail(field, "must be a number");
  return f.get<float>();
}

// The fallback covers only an absent field: a null or a text in its place still fails.
float DataReader::Number(const char* field, float fallback) const {
  return Has(field) ? Number(field) : fallback;
}

int DataReader::Whole(const char* field, int min, int max) const {
  const auto& f = Field(field);
  // 3.0 is refused too, because the parser stores it as a floating-point number.
  if (!f.is_number_integer()) Fail(field, "must be a whole number");
  // The range is checked in the wider type, so 5000000000 is refused instead of being cut down to
  // some other int.
  auto v = f.get<long long>();
  if (v < min || v > max)
    Fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max));
  return static_cast<int>(v);
}

int DataReader::Whole(const char* field, int min, int max, int fallback) const {
  return Has(field) ? Whole(field, min, max) : fallback;
}

std::string DataReader::Text(const char* field) const {
  const auto& f = Field(field);
  if (!f.is_string() || f.get<std::string>().empty()) Fail(field, "must be a non-empty text");
  return f.get<std::string>();
}

static bool Numbers(const nlohmann::json& j, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (auto& e : j)
    if (!DataReader::IsFloat(e)) return false;
  return true;
}

Vector3 DataReader::Vec3(const char* field) const {
  const auto& f = Field(field);
  if (!Numbers(f, 3)) Fail(field, "must be [x, y, z]");
  return {f[0].get<float>(), f[1].get<float>(), f[2].get<float>()};
}

Vector2 DataReader::Vec2(const char* field) const {
  const auto& f = Field(field);
  if (!Numbers(f, 2)) Fail(field, "must be [a, b]");
  return {f[0].get<float>(), f[1].get<float>()};
}

Vector3 DataReader::AsVec3() const {
  if (!Numbers(node_, 3)) Fail(nullptr, "must be [x, y, z]");
  return {node_[0].get<float>(), node_[1].get<float>(), node_[2].get<float>()};
}

Color DataReader::Colour(const char* field) const {
  std::string s = Text(field);
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Seven characters guarantee that the loop below can read s[1] to s[6].
  if (s.size() != 7 || s[0] != '#') Fail(field, "must be a colour \"#rrggbb\"");
  int v[6];
  for (int i = 0; i < 6; ++i)
    if ((v[i] = hex(s[static_cast<size_t>(i) + 1])) < 0)
      Fail(field, "must be a colour \"#rrggbb\"");
  // Two digits make one channel: "1a" gives 1 * 16 + 10 = 26.
  return Color::FromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

}  // namespace cs::content
