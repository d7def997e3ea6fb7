#pragma once
// Strict reading of the game's data files: every problem becomes one message that names the
// file, the entry and the field, so a bad edit stops the start with a clear reason.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/math/Vector.h"

namespace cs::content {

struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DataReader {
 public:
  DataReader(const nlohmann::json& node, std::string where)
      : node_(node), where_(std::move(where)) {}

  const nlohmann::json& node() const { return node_; }
  const std::string& where() const { return where_; }
  bool Has(const char* field) const { return node_.is_object() && node_.contains(field); }
  DataReader Child(const char* field) const;
  // The i-th entry of a list field, for iteration; the entry's place is part of its messages.
  size_t Count(const char* field) const;
  DataReader Entry(const char* field, size_t i) const;

  // A finite number within float range.
  static bool IsFloat(const nlohmann::json& j);
  float Number(const char* field) const;
  float Number(const char* field, float fallback) const;
  int Whole(const char* field, int min, int max) const;
  int Whole(const char* field, int min, int max, int fallback) const;
  std::string Text(const char* field) const;
  Vector3 Vec3(const char* field) const;
  Vector2 Vec2(const char* field) const;
  Color Colour(const char* field) const;
  // This node itself as [x, y, z] (entries of a list of points).
  Vector3 AsVec3() const;
  [[noreturn]] void Fail(const char* field, const std::string& what) const;

 private:
  const nlohmann::json& Field(const char* field) const;
  const nlohmann::json& node_;
  std::string where_;
};

// Parses a data file; throws DataError naming the file when it is not JSON.
nlohmann::json ParseDataFile(std::string_view text, const std::string& fileName);

}  // namespace cs::content
