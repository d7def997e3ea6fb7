#pragma once
// Where the game reads its data files (catalog, store layout, licences, links): the copies built
// into the binary, or, after UseContentFolder, a folder whose files take their place one by one
// (a file the folder lacks still comes from the built-in copy). Modders and testers edit the
// folder; a player never needs it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cs::content {

struct DataFileText {
  std::string_view text;
  // What messages call the file: its name for a built-in copy, its full path from a folder.
  std::string label;
};

// Reads the data files from `folder` from now on. Must come before the first file is read.
void UseContentFolder(const std::filesystem::path& folder);
// The folder set by UseContentFolder, or empty.
const std::filesystem::path& ContentFolder();

// The text of a data file by name ("catalog.json"), or nothing when neither the folder nor the
// build has it. A file that is in the folder but unreadable is nothing too, with *error saying
// why (so the start stops rather than quietly using the built-in copy).
std::optional<DataFileText> ReadDataFile(std::string_view name, std::string* error = nullptr);

}  // namespace cs::content
