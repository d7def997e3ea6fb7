#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

// Whole-file helpers for the data directory.

// Nothing when the file is missing or unreadable; anything but "missing" is logged.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces `file` so that a crash at any moment leaves either the old or the new content: the
// bytes go to a temporary file in the same directory, are synced, then renamed over. On failure
// the old file is untouched, the temporary file is removed and the error is logged.
bool WriteWholeFileAtomic(const std::filesystem::path& file, std::string_view content);

// Renames a damaged file out of the way so a fresh one can take its place while the old bytes
// stay around for a bug report: `file` + `suffix`, or + suffix + ".1", ".2", ... when that name
// is taken. Logs both paths. Returns the new path, or nothing (logged) when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string_view suffix);

}  // namespace cs
