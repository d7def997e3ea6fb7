#pragma once
// Where the world files live and how they are read and written. A file is always replaced whole
// through a temporary file, so a crash during a save leaves the old or the new file, never a mix.
// A file that is there but cannot be read as its record is moved aside ("gamedata.json.bad") with
// a log line and reads as missing: the game goes on as on a first run for that file, and the
// player's old bytes survive for a bug report instead of being overwritten by the next save.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

// The file in the data directory; empty while there is no data directory (tests that never set
// one), in which case nothing is read or written.
std::filesystem::path WorldFilePath(std::string_view name);

// The file's text, or nothing when it is missing, unreadable or there is no data directory.
std::optional<std::string> ReadWorldText(const std::filesystem::path& file);
// Moves the damaged file aside with a log line naming why it could not be read.
void SetAsideDamagedWorldFile(const std::filesystem::path& file, std::string_view why);
bool WriteWorldFile(const std::filesystem::path& file, std::string_view text);

// Reads and parses one world file with its reader (ReadGameData, ...), setting a damaged file
// aside.
template <class Read>
auto LoadWorldFile(const std::filesystem::path& file, Read read)
    -> decltype(read(std::string_view{}, nullptr)) {
  std::optional<std::string> text = ReadWorldText(file);
  if (!text) return std::nullopt;
  std::string why;
  auto record = read(*text, &why);
  if (!record) SetAsideDamagedWorldFile(file, why);
  return record;
}

}  // namespace cs
