#include "core/WorldStorage.h"

#include "platform/log/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/DataFile.h"

namespace cs {

namespace {
// A relative path means no data directory was chosen: writing it would litter the working
// directory, so such a path is neither read nor written.
bool Usable(const std::filesystem::path& file) {
  return !file.empty() && file.is_absolute();
}
}  // namespace

std::filesystem::path WorldFilePath(std::string_view name) {
  if (!DataDir::IsSet()) return {};
  return DataDir::File(name);
}

std::optional<std::string> ReadWorldText(const std::filesystem::path& file) {
  if (!Usable(file)) return std::nullopt;
  return ReadWholeFile(file);
}

void SetAsideDamagedWorldFile(const std::filesystem::path& file, std::string_view why) {
  Debug::LogWarningf("{} cannot be read ({}); it is set aside and the game goes on without it",
                     file.filename().string(), why);
  MoveAside(file, ".bad");
}

bool WriteWorldFile(const std::filesystem::path& file, std::string_view text) {
  if (!Usable(file)) return false;
  return WriteWholeFileAtomic(file, text);
}

}  // namespace cs
