/*
 * Starts clips on the current backend; one-shot voices are not kept, so Stop() does not reach
 * them.
 */
#include "platform/audio/AudioSource.h"

namespace cs {

int AudioSource::StartVoice(float v) {
  return AudioBackend::Get().Play(clip, v, loop);
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) {
  if (c) AudioBackend::Get().Play(c, mute ? 0.f : volume * volumeScale, false);
}

}  // namespace cs
