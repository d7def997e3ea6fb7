#pragma once
// The background music: one looping clip on the backend's music stream, with volume and mute
// like an AudioSource. Only one piece plays at a time; a second MusicSource that starts takes
// over the stream.
#include "platform/audio/AudioSource.h"

namespace cs {

class MusicSource : public SoundSource {
 public:
  MusicSource() {
    volume = 0.5f;
    playOnAwake = true;
  }

 protected:
  int StartVoice(float volume) override;
};

}  // namespace cs
