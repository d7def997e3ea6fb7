/*
 * Lets a saved world outweigh a lost settings store: the store's state is checked first, then the
 * disk is searched, and only when a file is found are the tutorial marks written.
 */
#include "core/SettingsRecovery.h"

#include <filesystem>
#include <string>

#include "core/StoredKeys.h"
#include "core/TutorialGuide.h"
#include "core/WorldStorage.h"
#include "platform/log/Debug.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

namespace {

// The files a store in play keeps beside its settings.
std::string FirstWorldFile() {
  for (const char* name :
       {"gamedata.json", "playerFile.json", "selfdata.json", "dayhistory.json"}) {
    std::filesystem::path file = WorldFilePath(name);
    // With an error code, exists answers false on a failed check instead of throwing, so a path
    // that cannot be checked counts as absent.
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) return name;
  }
  return {};
}

}  // namespace

bool KeepWorldOverLostSettings() {
  if (!SettingsStore::LostAtOpen() || stored::Get(stored::kTutorialOver) == 1) return false;
  std::string found = FirstWorldFile();
  if (found.empty()) return false;
  TutorialGuide::MarkGuidedRunOver();
  TutorialGuide::MarkTutorialDone();
  Debug::LogWarningf(
      "The settings store was lost at this start, but {} is there: a normal run "
      "goes on with the saved world instead of the guided run that would clear it",
      found);
  return true;
}

}  // namespace cs
