#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace cs {

// JSON text for files and the script driver. None of these throw: invalid UTF-8 in strings is
// written as U+FFFD instead of aborting the whole document.
std::string ToCompactJson(const nlohmann::json& value);
std::string ToPrettyJson(const nlohmann::json& value);  // four-space indent

// Nothing on malformed input (trailing text included); `error`, when given, receives why.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace cs
