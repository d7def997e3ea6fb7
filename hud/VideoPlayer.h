#pragma once
// The guided run's story film: a short sequence of drawn frames shown one after the other over
// the HUD, with a bar that fills as it plays. It runs in game time, so a run without a window
// plays it frame for frame as the window would.
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class VideoPlayer : public Component {
 public:
  std::vector<Ref<GameObject>> frames;  // shown in turn, each for an equal share of the length
  Ref<Image> progressBar;               // a filled image: how much has played
  float length = 30;                    // seconds of game time

  // Starts from the first frame and shows the player's object.
  void Play();
  void Update() override;

  bool playing() const { return playing_; }
  float time() const { return time_; }
  // The frame on screen: the last one stays once the film has played through.
  int currentFrame() const;

 private:
  void ShowFrame();
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace cs
