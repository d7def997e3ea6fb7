#include "floor/PauseMenu.h"

#include "core/SoundManager.h"
#include "floor/FurniturePlacement.h"
#include "platform/input/Input.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace cs {

namespace {

void Click() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
}

}  // namespace

void PauseMenu::Update() {
  const bool movingNow = placement && placement->piece();
  bool moving = movingNow || moving_;
  moving_ = movingNow;
  if (!moving && Input::GetKeyDown(KeyCode::Escape)) Escape();
}

void PauseMenu::Escape() {
  for (Ref<Button>& close : closers)
    if (close && close->IsInteractable()) {
      close->Press();
      return;
    }
  if (paused())
    Resume();
  else
    Pause();
}

void PauseMenu::Pause() {
  if (!panel || paused()) return;
  Click();
  speedBefore_ = Time::timeScale();
  Time::SetTimeScale(0);
  panel->SetActive(true);
  if (look) look->heldStill = true;
}

void PauseMenu::Resume() {
  if (!paused()) return;
  Click();
  panel->SetActive(false);
  if (look) look->heldStill = false;
  // The game speed puts double speed back on the next frame if it is chosen.
  Time::SetTimeScale(speedBefore_);
}

void PauseMenu::MainMenu() {
  Click();
  // The same saving a quit does, before the store's objects go.
  Runtime::Current().SendApplicationQuit();
  Time::SetTimeScale(1);
  SceneManager::LoadScene(kMenuScene);
}

void PauseMenu::Quit() {
  Click();
  Application::Quit();
}

}  // namespace cs
