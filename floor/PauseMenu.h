#pragma once
// A way out of whatever the player is in. Escape (or the pause button) first closes the panel on
// top, a carried piece is put back by the piece's own keys, and otherwise the pause panel opens:
// the game stands still behind it until Resume, and it offers the settings, the main menu and
// quit. Leaving for the menu saves everything a quit saves.
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/LookSurface.h"
#include "platform/ui/Widgets.h"

namespace cs {

class FurniturePlacement;

class PauseMenu : public Component {
 public:
  static constexpr const char* kMenuScene = "MainMenu";

  Ref<GameObject> panel;
  // Held still while paused: the mouse's right button and the stick turn nothing behind the panel.
  Ref<LookSurface> look;
  // A piece being moved takes Escape for itself: it goes back where it stood.
  Ref<FurniturePlacement> placement;
  // The close buttons of the panels Escape closes, the one drawn on top first.
  std::vector<Ref<Button>> closers;
  // Opens the settings panel over the pause panel.
  std::function<void()> openSettings;

  void Update() override;

  // What one Escape does.
  void Escape();
  bool paused() const { return panel && panel->activeSelf(); }
  void Pause();
  void Resume();
  void MainMenu();
  void Quit();

 private:
  float speedBefore_ = 1;
  // A piece was being moved at the end of the last frame: its own Escape puts it back, whichever
  // of us reads the key first.
  bool moving_ = false;
};

}  // namespace cs
