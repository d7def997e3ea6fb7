#include "app/GamePaths.h"

#include "platform/render/Font.h"
#include "platform/storage/ProgramFolder.h"
#include "services/AnalyticsFile.h"

namespace cs {

GamePaths PathsIn(const std::filesystem::path& dataFolder) {
  GamePaths p;
  // The platform's folder comes with a trailing separator; the printed paths read better without.
  p.dataFolder = dataFolder.has_filename() ? dataFolder : dataFolder.parent_path();
  p.settings = p.dataFolder / "settings.db";
  p.log = p.dataFolder / "cornershop.log";
  p.analytics = p.dataFolder / AnalyticsFile::kFileName;
  p.crashReport = p.dataFolder / "crash.txt";
  return p;
}

std::string DescribePaths(const GamePaths& p) {
  std::string folder = p.dataFolder.string();
  return "data folder: " + folder + "\n" + "settings: " + p.settings.string() + "\n" +
         // The world files (the store's layout and stock, the days played) sit in the folder.
         "saves: " + folder + "\n" + "log: " + p.log.string() + "\n" +
         "analytics: " + p.analytics.string() + "\n" + "crash report: " + p.crashReport.string() +
         "\n";
}

std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders;
  std::filesystem::path program = ProgramFolder();
  if (!program.empty())
    folders.push_back((program / ".." / "share" / "cornershop" / "fonts").lexically_normal());
  folders.emplace_back(FontSet::kSystemFolder);
  return folders;
}

}  // namespace cs
