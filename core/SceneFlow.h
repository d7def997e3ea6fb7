#pragma once
// The components that move the game from one scene to the next, all by scene name and in game
// time: the splash that sends a first launch straight into the store and later launches to the
// main menu, a plain timed splash, and a delayed load.
#include <string>

#include "platform/scene/Component.h"

namespace cs {

// Waits kSeconds, then loads the main menu, or the game on the very first launch ("firstactive"
// still 0), which it then marks as done.
class SplashScene : public Component {
 public:
  static constexpr float kSeconds = 5;
  std::string sceneName = "MainMenu";
  std::string gameplay = "GamePlay";

  void OnEnable() override;

 private:
  Task LoadNext();
};

// Waits kSeconds and loads `sceneName`, whatever the launch.
class MySplashScene : public Component {
 public:
  static constexpr float kSeconds = 5;
  std::string sceneName = "MainMenu";

  void OnEnable() override;

 private:
  Task LoadNext();
};

// Loads `sceneName` `delay` seconds after it starts.
class LoadSceneManager : public Component {
 public:
  float delay = 3;
  std::string sceneName = "MainMenu";

  void Start() override;
  void LoadScene();
};

}  // namespace cs
