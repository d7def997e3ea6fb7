#pragma once
// A sound effect source: plays its clip once or looping, and one-shot clips over it.
#include "platform/audio/SoundSource.h"

namespace cs {

class AudioSource : public SoundSource {
 public:
  bool loop = false;

  // Plays a clip beside the source's own, at the source's volume times volumeScale.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.f);

 protected:
  int StartVoice(float volume) override;
};

}  // namespace cs
