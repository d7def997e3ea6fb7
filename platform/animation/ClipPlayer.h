#pragma once
// Simple object animations ("Open", "Close", door swings): named clips that move or turn parts of
// the object (found by child path) from one local pose to another over a duration, on game time.
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

struct ClipTrack {
  std::string childPath;  // "" for the object itself, else a path below it ("lid/left")
  bool rotates = true;    // local Euler angles; otherwise local position
  Vector3 from;
  Vector3 to;
};

struct AnimationClip {
  std::string name;
  float duration = 0.5f;
  std::vector<ClipTrack> tracks;
};

class ClipPlayer : public Component {
 public:
  std::vector<AnimationClip> clips;

  // Starts a clip by name from its beginning; false (and a log line) when there is none.
  bool Play(const std::string& clipName);
  bool isPlaying() const { return playing_ != nullptr; }
  const std::string& lastPlayed() const { return lastPlayed_; }
  void Update() override;

 private:
  void Apply(const AnimationClip& clip, float t);
  const AnimationClip* playing_ = nullptr;
  std::string lastPlayed_;
  float elapsed_ = 0;
};

}  // namespace cs
