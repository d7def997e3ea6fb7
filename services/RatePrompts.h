#pragma once
// The two rating prompts. Both hold the game at time scale 0 while they are open and give it
// back time scale 1 whenever they go, by a button or by a scene change.
//   The star prompt: the player taps a star (its object is named by its position, from 0), the
//   stars up to it light, and from the fourth star on the rate button leads to the review flow.
//   The waiting prompt: "loading" for a moment of real time, then OK.
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class NativeAndroidRateDialogListener : public Component {
 public:
  Color activeStar = Color::white();
  Color passiveStar = Color::white();
  Ref<Text> title;
  std::vector<Ref<Image>> stars;
  Ref<GameObject> finalPanel;
  Ref<Button> rateButton, exitButton;
  int index = 1;
  std::string productName = "Corner Shop";

  void Start() override;
  void OnDestroy() override;

  // A star's button: its object's name is its position. A name that is not a whole number is
  // ignored.
  void StarTap(const GameObject& star);
  void Rate();
  void Later();
};

class IOSRateMenuSupportManager : public Component {
 public:
  Ref<Text> txt_Loading, txt_Ok;
  float timer = 1;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Ok();
};

}  // namespace cs
