// Corner Shop: the game in a window, or headless under a script.
#include <memory>
#include <string>

#include "app/GameCommands.h"
#include "app/GameLoop.h"
#include "app/LaunchOptions.h"
#include "app/RecordReplay.h"
#include "app/StartUp.h"
#include "app/simulate/Simulate.h"
#include "content/Scenes.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

int main(int argc, char** argv) {
  using namespace cs;
  // Whole seasons played by a scripted player: a command of its own, with its own options.
  if (argc > 1 && std::string(argv[1]) == "simulate") return sim::RunSimulate(argc - 1, argv + 1);
  LaunchOptions o;
  if (StartEnd end = ParseLaunchOptions(argc, argv, o)) return *end;
  // Nobody sees a headless run's frames: what only shapes the picture is left out.
  Presentation::SetDrawn(!o.headless);

  RecordReplay session(o.record, o.replay);
  StartUp s;
  if (StartEnd end = ChooseDataFolder(o, session, s)) return *end;
  if (StartEnd end = ApplySafeArea(o)) return *end;
  if (StartEnd end = FindPlayerFiles(o, s)) return *end;
  if (StartEnd end = UseContentFolder(o)) return *end;
  if (StartEnd end = OpenPlayerFiles(o, s)) return *end;
  SeedTheDraws(o, s);
  GameLoop::CatchStopSignals();
  if (StartEnd end = CheckDataFiles(s)) return *end;

  Runtime rt;
  content::RegisterScenes();
  std::unique_ptr<Window> window;
  if (StartEnd end = OpenWindow(o, s, rt, window)) return *end;
  if (StartEnd end = BeginSession(session, s, rt, window.get())) return *end;
  // The first scene in build order: consent and the advertisement start-up.
  SceneManager::LoadScene(0);

  GameLoop loop(rt, window.get(), session, o);
  RegisterGameCommands(loop.driver(), [&loop] { loop.Frame(); });
  loop.RunStartupScene();
  ScriptInput script;
  if (StartEnd end = OpenScript(o, script)) return *end;
  loop.Run(script.stream);

  int status = loop.End();
  ShutDown(rt, window);
  return status;
}
