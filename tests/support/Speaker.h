#pragma once
// A sound backend that notes the name of every clip it is asked to play, and a silent clip of a
// given name, for tests that check which sounds a behaviour plays.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace cs::test {

class Speaker : public AudioBackend {
 public:
  int Play(const AudioClipRef& clip, float, bool) override {
    played.push_back(clip ? clip->name : "");
    return static_cast<int>(played.size());
  }
  void Stop(int) override {}
  bool IsPlaying(int) const override { return false; }
  void SetVolume(int, float) override {}
  int count(const std::string& name) const {
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }
  std::vector<std::string> played;
};

// A silent clip a tenth of a second long.
inline AudioClipRef Clip(const char* name) {
  return std::make_shared<AudioClip>(name, 44100, std::vector<int16_t>(4410, 0));
}

}  // namespace cs::test
