#pragma once
// The background music: one looping clip on the backend's music stream, with volume and mute
// like an AudioSource. Only one piece plays at a time; a second MusicSource that starts takes
// over the stream.
#include "platform/audio/AudioSource.h"

namespace cs {

class MusicSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 0.5f;
  bool mute = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  bool isPlaying() const;
  void Awake() override;
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  int voice_ = -1;
  float appliedVolume_ = -1;
};

}  // namespace cs
