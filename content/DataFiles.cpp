/*
 * Looks a data file up by name, first in the folder set for the run, if there is one, then among
 * the copies built into the binary. Text read from the folder is kept in one shared state guarded
 * by a mutex, so a later call for the same name gets the kept text without reading the disk again.
 */
#include "content/DataFiles.h"

#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "content/EmbeddedData.h"
#include "platform/log/Debug.h"
#include "platform/storage/DataFile.h"

namespace cs::content {
namespace {

struct FolderState {
  std::mutex mutex;
  std::filesystem::path folder;
  // Texts read from the folder, kept for the game's whole run: the loaders hand out views.
  std::map<std::string, std::unique_ptr<std::string>, std::less<>> texts;
};

FolderState& State() {
  static FolderState state;
  return state;
}

}  // namespace

void UseContentFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(State().mutex);
  State().folder = folder;
  // Views handed out earlier point into these texts and end with them, which is why the folder is
  // set before the first read.
  State().texts.clear();
}

const std::filesystem::path& ContentFolder() {
  return State().folder;
}

std::optional<DataFileText> ReadDataFile(std::string_view name, std::string* error) {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.folder.empty()) {
    std::filesystem::path file = s.folder / name;
    std::string label = file.string();
    if (auto kept = s.texts.find(name); kept != s.texts.end())
      return DataFileText{*kept->second, label};
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      std::optional<std::string> text = ReadWholeFile(file);
      if (!text) {
        if (error) *error = label + ": cannot be read";
        return std::nullopt;
      }
      // The entry is made only after a successful read, so a file that failed leaves nothing
      // behind and is tried again on the next call.
      auto& slot = s.texts[std::string(name)];
      slot = std::make_unique<std::string>(std::move(*text));
      Debug::Logf("Data file {} read from {}", name, s.folder.string());
      return DataFileText{*slot, label};
    }
  }
  if (auto built = EmbeddedDataFile(name)) return DataFileText{*built, std::string(name)};
  return std::nullopt;
}

}  // namespace cs::content
