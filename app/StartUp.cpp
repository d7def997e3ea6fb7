/*
 * Takes a run from its launch options to a begun session, and takes it down again at the end. A
 * step returns nothing to go on, or the exit status to stop with, and leaves what it settled in
 * StartUp for the later ones. The data folder must be known before the paths, the paths before the
 * log and settings, and the seed before the session begins. Once OpenPlayerFiles has opened the
 * settings store, a later step that fails closes it before returning.
 */
#include "app/StartUp.h"

#include <iostream>
#include <random>

#include "app/RecordReplay.h"
#include "app/StartFailure.h"
#include "content/CatalogData.h"
#include "content/DataFiles.h"
#include "content/LicenceData.h"
#include "content/MenuLinks.h"
#include "content/StoreLayout.h"
#include "platform/log/CrashReport.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PreferencePath.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiRouter.h"
#include "platform/window/Window.h"
#include "services/LocalAdNetwork.h"

namespace cs {

// The options are not const because Prepare is handed the seed and safe area, which a replay
// brings back; ApplySafeArea and SeedTheDraws therefore have to run after this. A replay without
// --data-dir arrives at Prepare with an empty folder, so the test for an empty one waits until
// afterwards.
StartEnd ChooseDataFolder(LaunchOptions& o, RecordReplay& session, StartUp& s) {
  if (!o.dataDir.empty())
    s.dataDir = std::filesystem::absolute(o.dataDir);
  else if (o.replay.empty())
    s.dataDir = DefaultDataDirectory();
  std::string error;
  if (!session.Prepare(s.dataDir, o.seed, o.safeArea, &error)) {
    std::cerr << "cornershop: " << error << "\n";
    return 2;
  }
  if (s.dataDir.empty()) {
    std::cerr << "cornershop: no data directory; pass --data-dir DIR\n";
    return 2;
  }
  return std::nullopt;
}

StartEnd ApplySafeArea(const LaunchOptions& o) {
  if (o.safeArea.empty()) return std::nullopt;
  float inset[4];
  if (!ParseSafeArea(o.safeArea, inset)) {
    std::cerr << "cornershop: --safe-area needs L,T,R,B: four pixel insets of 0 or more\n";
    return 2;
  }
  // The option is ordered left, top, right, bottom, but the call is given left, right, bottom,
  // top: "10,20,30,40" passes 10, 30, 40, 20.
  Screen::SetSafeAreaInsets(inset[0], inset[2], inset[3], inset[1]);
  return std::nullopt;
}

StartEnd FindPlayerFiles(const LaunchOptions& o, StartUp& s) {
  // Filled in even when nothing is printed, as OpenPlayerFiles reads s.paths.
  s.paths = PathsIn(s.dataDir);
  if (!o.paths) return std::nullopt;
  std::cout << DescribePaths(s.paths);
  return 0;
}

StartEnd UseContentFolder(const LaunchOptions& o) {
  if (o.contentDir.empty()) return std::nullopt;
  std::error_code ec;
  // The error_code form makes a path that cannot be examined count as no folder instead of
  // throwing.
  if (!std::filesystem::is_directory(o.contentDir, ec)) {
    std::cerr << "cornershop: --content-dir " << o.contentDir << " is not a folder\n";
    return 2;
  }
  content::UseContentFolder(std::filesystem::absolute(o.contentDir));
  return std::nullopt;
}

StartEnd OpenPlayerFiles(const LaunchOptions& o, StartUp& s) {
  s.mayShowBox = !o.headless && o.script.empty() && o.shotAfter < 0;
  if (!DataDir::Set(s.dataDir)) {
    std::cerr << "cornershop: cannot use the data directory " << s.dataDir << "\n";
    return 2;
  }
  Debug::Init(s.paths.log);
  // The old report is taken before Arm gets the same path for this run. The log is already open,
  // so the warning is recorded there too.
  if (auto report = CrashReport::TakeLeftOver(s.paths.crashReport)) {
    std::cerr << "cornershop: the last run crashed; its report is in " << report->string() << "\n";
    Debug::LogWarning("The last run crashed; its report is in " + report->string());
  }
  CrashReport::Arm(s.paths.crashReport, s.paths.log);
  SettingsStore::Open(s.paths.settings);
  return std::nullopt;
}

void SeedTheDraws(const LaunchOptions& o, StartUp& s) {
  // Tests whether a seed was given, not its value, so a seed of 0 is honoured. The choice is kept
  // in s.seed for BeginSession.
  s.seed = o.seed ? *o.seed : std::random_device{}();
  Random::InitState(s.seed);
}

StartEnd CheckDataFiles(const StartUp& s) {
  // Each check runs only while the text is empty, so the first problem is the one reported. The
  // first three fill the text; the store layout throws, and its message is copied in.
  std::string dataError;
  content::GameCatalog(&dataError);
  if (dataError.empty()) content::GameLicences(&dataError);
  if (dataError.empty()) content::GameMenuLinks(&dataError);
  if (dataError.empty()) {
    try {
      content::GameStoreLayout();
    } catch (const std::exception& e) {
      dataError = e.what();
    }
  }
  if (dataError.empty()) return std::nullopt;
  ReportStartFailure(StartProblem::badDataFile, dataError, s.mayShowBox, content::ContentFolder());
  SettingsStore::Close();
  return 2;
}

StartEnd OpenWindow(const LaunchOptions& o, const StartUp& s, Runtime& rt,
                    std::unique_ptr<Window>& window) {
  // A headless run leaves `window` null, and BeginSession and ShutDown both accept that.
  if (o.headless) {
    // The HUD is laid out for this screen, so a script can check it at a phone's size.
    Screen::SetSize(o.width, o.height);
    return std::nullopt;
  }
  WindowOptions wo;
  wo.width = o.width, wo.height = o.height, wo.fullscreen = o.fullscreen;
  wo.fontFolders = FontFolders();
  std::string error;
  WindowFailure failure = WindowFailure::none;
  window = Window::Open(wo, rt, &error, &failure);
  if (!window) {
    ReportStartFailure(ProblemOf(failure), error, s.mayShowBox);
    SettingsStore::Close();
    return 2;
  }
  UiRouter::Main().SetWorldTapHandler([](Vector2 p) { Physics::TapAt(p); });
  LocalAdNetwork::windowed = true;
  return std::nullopt;
}

StartEnd BeginSession(RecordReplay& session, const StartUp& s, Runtime& rt, Window* window) {
  std::string error;
  if (session.Begin(s.seed, rt, window, &error)) return std::nullopt;
  std::cerr << "cornershop: " << error << "\n";
  SettingsStore::Close();
  return 2;
}

// Quit handlers run while the scene's objects still exist, and the objects go while the window is
// still open. Settings and log close last, so the steps before can still use them.
void ShutDown(Runtime& rt, std::unique_ptr<Window>& window) {
  rt.SendApplicationQuit();
  rt.DestroyAll();
  window.reset();
  SettingsStore::Close();
  Debug::CloseLogFile();
}

}  // namespace cs
