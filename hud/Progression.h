#pragma once
// Money, experience and levels on the HUD: the money label every frame, the level bar filling
// with experience and the level-up when it reaches 80 %, with the level's message and the panels.
// What a level unlocks elsewhere (the cashier, the expansion, a longer customer stay) is wired by
// the game controller to LevelReached.
#include <string>

#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs {

class DoubleSpeed;

class Progression : public Component {
 public:
  static constexpr float kLevelUpFill = 0.8f;
  static constexpr float kMessageSeconds = 30;

  Ref<Text> canvasTextMoney;
  Ref<Image> levelImage;           // the level bar, filled with XP / levlValue
  Ref<Text> levelText;             // the level as shown: stored level + 1
  Ref<RectTransform> childObject;  // the marker riding on the bar
  float barWidth = 300;            // the bar's width in its canvas
  int levlValue = 100;             // XP size of the current level
  Ref<GameObject> levelComplete;
  Ref<GameObject> levelCompleteCredentials;
  // A second after a level-up the game is put back to its normal speed for a frame.
  Ref<DoubleSpeed> doubleSpeed;

  // The new stored level, after a level-up's own steps.
  Event<int> LevelReached;

  // XP size of a stored level: 50 x level + 100.
  static int LevelSize(int storedLevel) { return 50 * storedLevel + 100; }
  // The message a level-up to this stored level shows, or empty.
  static std::string LevelMessage(int storedLevel);

  // At the HUD's start: the level label, the bar and its marker.
  void checkLevel();
  // Refreshes the bar after XP was added and levels up when it is due (one level at most).
  void IncreaseFillAmount();
  // A product scanned at the desk adds its experience value; the bar follows at the next fill.
  static void AddExperience(float xp);
  void CheckChildPosition();
  // The money label, every frame.
  void Step();
  void SetTextValueMoneyCanvas(float money);
  // Closing buttons of the level-up panels.
  void CloseLevelComplete();
  void CloseLevelCompleteCredentials();

 private:
  void LevelUp();
  float Fill() const;
};

}  // namespace cs
