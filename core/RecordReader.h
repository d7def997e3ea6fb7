/*
 * Checks parsed JSON one member at a time and copies it into plain values. The readers that take a
 * key fetch it through Member, test its type and, for numbers, its range, and give false or null
 * once Fail has written the reason. Vector, Rotation and Int are built from the simpler readers.
 * Callers chain the calls with && or || and stop at the first failure, since a later fault would
 * overwrite the reason.
 */
#pragma once
// Reading a saved record back from its JSON text: every member the writer writes must be there
// with its JSON type, and the first fault is reported as "path: what is wrong" so a file set
// aside says why in the log.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/storage/Json.h"

namespace cs {

class RecordReader {
 public:
  using json = nlohmann::json;

  // The error text belongs to the caller and must outlive the reader; with null, Fail still
  // returns false but writes nothing.
  explicit RecordReader(std::string* error) : error_(error) {}

  // The result is false in every case, so a check can end in "return Fail(...)" or put it after
  // ||.
  bool Fail(const std::string& where, std::string_view why) {
    if (error_) *error_ = where + ": " + std::string(why);
    return false;
  }

  // The whole text as one JSON object, or nothing with the reason.
  std::optional<json> Document(std::string_view text) {
    std::optional<json> doc = ParseJson(text, error_);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
      Fail("the file", "not a JSON object");
      return std::nullopt;
    }
    return doc;
  }

  // The pointer leads into the object itself, so it is good only while that object lives
  // unchanged.
  const json* Member(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) {
      Fail(Join(where, key), "missing");
      return nullptr;
    }
    return &*it;
  }

  bool Object(const json& value, const std::string& where) {
    return value.is_object() || Fail(where, "not an object");
  }

  bool Float(const json& object, const char* key, const std::string& where, float& out) {
    const json* v = Member(object, key, where);
    if (!v) return false;
    if (!v->is_number()) return Fail(Join(where, key), "not a number");
    double d = v->get<double>();
    // Beyond this a float would be infinite (the largest float's own text lies just below).
    constexpr double kFloatLimit = 0x1.ffffffp+127;
    // The test comes before the cast because converting a double outside the float range is
    // undefined; 1e39 stops here.
    if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit)
      return Fail(Join(where, key), "out of range");
    out = static_cast<float>(d);
    return true;
  }

  // A whole number within [lo, hi].
  bool Integer(const json& object, const char* key, const std::string& where, int64_t lo,
               int64_t hi, int64_t& out) {
    const json* v = Member(object, key, where);
    if (!v) return false;
    // A value written as 3.0 is refused too, because the JSON library parses it as a
    // floating-point number.
    if (!v->is_number_integer()) return Fail(Join(where, key), "not an integer");
    // The library keeps non-negative numbers as unsigned. 9223372036854775808 would turn negative
    // if read as int64_t, so it is compared with hi while still unsigned; a negative hi is ruled
    // out first because its cast would be huge.
    if (v->is_number_unsigned()) {
      uint64_t u = v->get<uint64_t>();
      if (hi < 0 || u > static_cast<uint64_t>(hi)) return Fail(Join(where, key), "out of range");
      out = static_cast<int64_t>(u);
    } else {
      out = v->get<int64_t>();
    }
    // The refused number is already in out here, so callers must not use it after false.
    if (out < lo || out > hi) return Fail(Join(where, key), "out of range");
    return true;
  }

  bool Int(const json& object, const char* key, const std::string& where, int& out) {
    int64_t i = 0;
    if (!Integer(object, key, where, std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::max(), i))
      return false;
    out = static_cast<int>(i);
    return true;
  }

  bool String(const json& object, const char* key, const std::string& where, std::string& out) {
    const json* v = Member(object, key, where);
    if (!v) return false;
    if (!v->is_string()) return Fail(Join(where, key), "not a string");
    out = v->get<std::string>();
    return true;
  }

  bool Vector(const json& object, const char* key, const std::string& where, Vector3& out) {
    const json* v = Member(object, key, where);
    std::string at = Join(where, key);
    // A missing member stops the chain before v is dereferenced; a fault in y leaves x already
    // overwritten.
    return v && Object(*v, at) && Float(*v, "x", at, out.x) && Float(*v, "y", at, out.y) &&
           Float(*v, "z", at, out.z);
  }

  bool Rotation(const json& object, const char* key, const std::string& where, Quaternion& out) {
    const json* v = Member(object, key, where);
    std::string at = Join(where, key);
    return v && Object(*v, at) && Float(*v, "x", at, out.x) && Float(*v, "y", at, out.y) &&
           Float(*v, "z", at, out.z) && Float(*v, "w", at, out.w);
  }

  const json* Array(const json& object, const char* key, const std::string& where) {
    const json* v = Member(object, key, where);
    if (v && !v->is_array()) {
      Fail(Join(where, key), "not an array");
      return nullptr;
    }
    return v;
  }

  // Join("", "hours") gives "hours", and Join("products[2].position", "x") gives
  // "products[2].position.x".
  static std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
  }
  static std::string Index(std::string_view where, size_t i) {
    return std::string(where) + "[" + std::to_string(i) + "]";
  }

 private:
  std::string* error_;
};

}  // namespace cs
