#pragma once
// The data files of content/data (catalog, store layout, ...), built into the binary.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs::content {

std::optional<std::string_view> EmbeddedDataFile(std::string_view name);
std::vector<std::string> EmbeddedDataNames();

}  // namespace cs::content
