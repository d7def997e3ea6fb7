// Corner Shop: the game in a window, or headless under a script.
#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "app/AmbientCommands.h"
#include "app/BuildInfo.h"
#include "app/CashierCommands.h"
#include "app/CheckoutCommands.h"
#include "app/CustomerCommands.h"
#include "app/DayCommands.h"
#include "app/DeliveryCommands.h"
#include "app/FloorCommands.h"
#include "app/GamePaths.h"
#include "app/HudCommands.h"
#include "app/InputCommands.h"
#include "app/RecordReplay.h"
#include "app/ScriptDriver.h"
#include "app/ServiceCommands.h"
#include "app/StartFailure.h"
#include "app/StockCommands.h"
#include "app/simulate/Simulate.h"
#include "content/CatalogData.h"
#include "content/DataFiles.h"
#include "content/LicenceData.h"
#include "content/MenuLinks.h"
#include "content/Scenes.h"
#include "content/StartupScene.h"
#include "content/StoreLayout.h"
#include "platform/log/CrashReport.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PreferencePath.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiRouter.h"
#include "platform/window/Window.h"
#include "services/ConsentStartup.h"
#include "services/LocalAdNetwork.h"

namespace {

// Set by the signal handler and read at the end of each frame, where it becomes an ordinary quit.
std::atomic<bool> stopRequested{false};
// A signal handler may do very little, so it only raises the flag. Saving and closing happen on
// main's normal way out.
void OnSignal(int) {
  stopRequested = true;
}

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string script;
  std::optional<uint32_t> seed;
  std::vector<std::string> screenshotAfter;
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string safeArea;
  std::string record, replay;
  std::string contentDir;
  bool paths = false;
};

// "L,T,R,B": the pixel insets of a simulated notch, as four numbers of 0 or more.
bool ParseSafeArea(const std::string& text, float out[4]) {
  std::stringstream in(text);
  std::string part;
  int n = 0;
  while (std::getline(in, part, ',')) {
    if (n == 4) return false;
    try {
      size_t used = 0;
      out[n] = std::stof(part, &used);
      if (used != part.size() || !(out[n] >= 0) || out[n] > 10000) return false;
    } catch (const std::exception&) {
      return false;
    }
    ++n;
  }
  return n == 4;
}

// Lines typed or piped in while the window runs; read on a thread so the frame never blocks.
class LineQueue {
 public:
  explicit LineQueue(std::istream& in) : in_(in), thread_([this] { Read(); }) {}
  ~LineQueue() { thread_.detach(); }
  // Never waits for input: with nothing queued it returns false and leaves the caller's string
  // alone.
  bool Pop(std::string& line) {
    std::lock_guard lock(m_);
    if (lines_.empty()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
  }

 private:
  void Read() {
    // The lock is taken only after getline has returned, so a reader waiting for input never holds
    // up Pop. At the end of the input the thread finishes and the queue simply stays empty.
    for (std::string line; std::getline(in_, line);) {
      std::lock_guard lock(m_);
      lines_.push_back(std::move(line));
    }
  }
  std::istream& in_;
  std::mutex m_;
  std::deque<std::string> lines_;
  // Must stay the last member. Members are built in order of declaration, and the thread starts
  // using the mutex and the deque as soon as it is built.
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace cs;
  // Whole seasons played by a scripted player: a command of its own, with its own options.
  if (argc > 1 && std::string(argv[1]) == "simulate") return sim::RunSimulate(argc - 1, argv + 1);
  Options o;
  CLI::App cli{"Corner Shop: run a small store, stock its shelves and serve its customers."};
  cli.add_flag("--headless", o.headless, "No window and no sound; fixed 1/60 s frames");
  cli.add_option("--data-dir", o.dataDir, "Where settings and saves live");
  cli.add_option("--seed", o.seed, "Seed for random draws, to make a run repeatable");
  cli.add_option("--script", o.script, "Commands to run, one per line (- for standard input)");
  cli.add_option("--screenshot-after", o.screenshotAfter,
                 "SECONDS FILE: write the frame as PNG after that long, then quit")
      ->expected(2);
  cli.add_option("--width", o.width, "Window width (a headless run's screen too)")
      ->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height (a headless run's screen too)")
      ->check(CLI::Range(240, 4320));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.add_option("--safe-area", o.safeArea,
                 "L,T,R,B: pixel insets the HUD keeps clear of, standing in for a notch");
  cli.add_option("--record", o.record,
                 "FILE: record the session (its start, input, frame times and script lines)");
  cli.add_option("--replay", o.replay, "FILE: play a recorded session headless and check it")
      ->excludes("--record")
      ->excludes("--script");
  cli.add_option("--content-dir", o.contentDir,
                 "Read the data files (catalog.json, store.json, ...) from this folder; a file it "
                 "lacks comes from the built-in copy");
  cli.add_flag("--paths", o.paths, "Print where settings, saves, the log and crash reports live");
  cli.set_version_flag("--version",
                       std::string("cornershop ") + kGameVersion + " (commit " + kGameCommit + ")");
  CLI11_PARSE(cli, argc, argv);
  if (!o.replay.empty()) o.headless = true;
  // Nobody sees a headless run's frames: what only shapes the picture is left out.
  Presentation::SetDrawn(!o.headless);

  double shotAfter = -1;
  std::string shotFile;
  if (!o.screenshotAfter.empty()) {
    try {
      shotAfter = std::stod(o.screenshotAfter[0]);
    } catch (const std::exception&) {
      std::cerr << "cornershop: --screenshot-after needs SECONDS as a number\n";
      return 2;
    }
    shotFile = o.screenshotAfter[1];
    if (o.headless) {
      std::cerr << "cornershop: --screenshot-after needs the window; leave out --headless\n";
      return 2;
    }
  }

  RecordReplay session(o.record, o.replay);
  std::filesystem::path dir;
  if (!o.dataDir.empty())
    dir = std::filesystem::absolute(o.dataDir);
  else if (o.replay.empty())
    dir = DefaultDataDirectory();
  std::string sessionError;
  if (!session.Prepare(dir, o.seed, o.safeArea, &sessionError)) {
    std::cerr << "cornershop: " << sessionError << "\n";
    return 2;
  }
  if (dir.empty()) {
    std::cerr << "cornershop: no data directory; pass --data-dir DIR\n";
    return 2;
  }
  if (!o.safeArea.empty()) {
    float inset[4];
    if (!ParseSafeArea(o.safeArea, inset)) {
      std::cerr << "cornershop: --safe-area needs L,T,R,B: four pixel insets of 0 or more\n";
      return 2;
    }
    Screen::SetSafeAreaInsets(inset[0], inset[2], inset[3], inset[1]);
  }

  const GamePaths paths = PathsIn(dir);
  if (o.paths) {
    std::cout << DescribePaths(paths);
    return 0;
  }
  if (!o.contentDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(o.contentDir, ec)) {
      std::cerr << "cornershop: --content-dir " << o.contentDir << " is not a folder\n";
      return 2;
    }
    content::UseContentFolder(std::filesystem::absolute(o.contentDir));
  }
  // A person who started the game from the desktop sees a start failure in a box; a script or a
  // screenshot run has nobody to close one.
  const bool mayShowBox = !o.headless && o.script.empty() && shotAfter < 0;
  if (!DataDir::Set(dir)) {
    std::cerr << "cornershop: cannot use the data directory " << dir << "\n";
    return 2;
  }
  Debug::Init(paths.log);
  if (auto report = CrashReport::TakeLeftOver(paths.crashReport)) {
    std::cerr << "cornershop: the last run crashed; its report is in " << report->string() << "\n";
    Debug::LogWarning("The last run crashed; its report is in " + report->string());
  }
  CrashReport::Arm(paths.crashReport, paths.log);
  SettingsStore::Open(paths.settings);
  const uint32_t seed = o.seed ? *o.seed : std::random_device{}();
  Random::InitState(seed);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // The data files are part of the build; a bad edit stops here with the file, entry and field.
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
  if (!dataError.empty()) {
    ReportStartFailure(StartProblem::badDataFile, dataError, mayShowBox, content::ContentFolder());
    SettingsStore::Close();
    return 2;
  }

  Runtime rt;
  content::RegisterScenes();
  std::unique_ptr<Window> window;
  if (o.headless) {
    // The HUD is laid out for this screen, so a script can check it at a phone's size.
    Screen::SetSize(o.width, o.height);
  } else {
    WindowOptions wo;
    wo.width = o.width, wo.height = o.height, wo.fullscreen = o.fullscreen;
    wo.fontFolders = FontFolders();
    std::string error;
    WindowFailure failure = WindowFailure::none;
    window = Window::Open(wo, rt, &error, &failure);
    if (!window) {
      ReportStartFailure(ProblemOf(failure), error, mayShowBox);
      SettingsStore::Close();
      return 2;
    }
    // A tap that no HUD widget takes goes to the collider under the finger.
    UiRouter::Main().SetWorldTapHandler([](Vector2 p) { Physics::TapAt(p); });
    LocalAdNetwork::windowed = true;
  }
  if (!session.Begin(seed, rt, window.get(), &sessionError)) {
    std::cerr << "cornershop: " << sessionError << "\n";
    SettingsStore::Close();
    return 2;
  }
  // The first scene in build order: consent and the advertisement start-up.
  SceneManager::LoadScene(0);

  bool quit = false, kill = false;
  std::optional<std::string> parted;  // why a replay parted from its recording
  auto last = std::chrono::steady_clock::now();
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto runFrame = [&] {
    if (window && !window->PumpEvents()) quit = true;
    float dt = 1.f / 60.f;
    if (window) {
      // The window runs at most 60 frames a second, so that a script's `frames` and `wait` take
      // the real (and so the game) time they say even where nothing paces the frames (no vsync
      // under a virtual display).
      auto now = std::chrono::steady_clock::now();
      if (now - last < kFrame) {
        std::this_thread::sleep_until(last + kFrame);
        now = std::chrono::steady_clock::now();
      }
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    session.BeforeFrame(rt.time().frameCount, dt);
    rt.Step(dt);
    if (auto why = session.AfterFrame(rt.time().frameCount); why && !parted) parted = why;
    if (window) window->Present();
    if (stopRequested || Application::quitRequested()) quit = true;
    if (window && shotAfter >= 0 && rt.time().unscaledTime >= shotAfter) {
      std::string error;
      if (!window->SaveScreenshot(shotFile, &error))
        Debug::LogError("Screenshot " + shotFile + " failed: " + error);
      shotAfter = -1;
      quit = true;
    }
  };
  ScriptDriver driver({runFrame, [&] { quit = true; }, [&] { kill = true; },
                       [&](const std::string& file, std::string* error) {
                         return window && window->SaveScreenshot(file, error);
                       }});
  RegisterFloorCommands(driver, runFrame);
  RegisterServiceCommands(driver);
  RegisterDayCommands(driver);
  RegisterDeliveryCommands(driver);
  RegisterCustomerCommands(driver);
  RegisterCheckoutCommands(driver);
  RegisterAmbientCommands(driver);
  RegisterHudCommands(driver);
  RegisterCashierCommands(driver);
  RegisterInputCommands(driver, runFrame);
  RegisterStockCommands(driver);
  // The start-up scene runs until it hands over (or waits for the player's answer); then one more
  // frame starts the next scene, so a script's first command sees a started game.
  for (int i = 0; i < 600 && SceneManager::activeSceneName() == content::kStartupScene &&
                  !(ConsentStartup::instance && ConsentStartup::instance->waitingForPlayer());
       ++i)
    runFrame();
  runFrame();
  // The end of a recorded or replayed session: its last checksum, and whether a replay held.
  auto endSession = [&]() -> int {
    std::optional<std::string> why = parted ? parted : session.End(rt.time().frameCount);
    if (!why) return 0;
    std::cerr << "cornershop: " << *why << "\n";
    return 1;
  };
  auto answer = [&](const std::string& line) {
    session.Line(rt.time().frameCount, line);
    std::string reply = driver.Execute(line);
    if (reply.empty()) return;
    std::fwrite(reply.data(), 1, reply.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (kill) std::_Exit(session.replaying() ? endSession() : 0);
    // A quit button pressed by the script ends the game before the next line, as a click does.
    if (Application::quitRequested()) quit = true;
  };

  std::ifstream scriptFile;
  std::istream* scriptIn = nullptr;
  if (!o.script.empty()) {
    if (o.script == "-") {
      scriptIn = &std::cin;
    } else {
      scriptFile.open(o.script);
      if (!scriptFile) {
        std::cerr << "cornershop: cannot read the script " << o.script << "\n";
        return 2;
      }
      scriptIn = &scriptFile;
    }
  }

  if (session.replaying()) {
    // The recording's lines at the frames they were read, and its frames in between.
    while (!quit && !parted && !session.ReplayOver(rt.time().frameCount)) {
      if (const SessionReplay::Line* line = session.DueLine(rt.time().frameCount)) {
        std::string text = line->text;
        session.LineDone();
        answer(text);
      } else {
        runFrame();
      }
    }
  } else if (o.headless && scriptIn) {
    // Headless scripts run in lockstep: each command finishes before the next is read.
    for (std::string line; !quit && std::getline(*scriptIn, line);) answer(line);
  } else {
    std::unique_ptr<LineQueue> queue;
    if (scriptIn) queue = std::make_unique<LineQueue>(*scriptIn);
    while (!quit) {
      std::string line;
      while (!quit && queue && queue->Pop(line)) answer(line);
      if (!quit) runFrame();
    }
  }

  int status = endSession();
  rt.SendApplicationQuit();
  rt.DestroyAll();
  window.reset();
  SettingsStore::Close();
  Debug::CloseLogFile();
  return status;
}
