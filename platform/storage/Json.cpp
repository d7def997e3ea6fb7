#include "platform/storage/Json.h"

namespace cs {
namespace {

// The replace handler is what keeps dump from throwing on a string with invalid UTF-8 (a
// player-typed store name, say).
std::string Dump(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string ToCompactJson(const nlohmann::json& value) {
  return Dump(value, -1);
}
std::string ToPrettyJson(const nlohmann::json& value) {
  return Dump(value, 4);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace cs
