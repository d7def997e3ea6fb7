/*
 * Tracks one backend voice per source, with -1 for none, so a restart first stops the old voice.
 */
#include "platform/audio/SoundSource.h"

namespace cs {

void SoundSource::Awake() {
  if (playOnAwake) Play();
}

void SoundSource::Play() {
  Stop();
  if (!clip) return;
  // Remembered so that Update() calls the backend again only when volume or mute changes the
  // result.
  appliedVolume_ = audibleVolume();
  voice_ = StartVoice(appliedVolume_);
}

void SoundSource::Stop() {
  if (voice_ >= 0) AudioBackend::Get().Stop(voice_);
  voice_ = -1;
}

bool SoundSource::isPlaying() const {
  return voice_ >= 0 && AudioBackend::Get().IsPlaying(voice_);
}

void SoundSource::Update() {
  float wanted = audibleVolume();
  if (voice_ >= 0 && wanted != appliedVolume_) {
    AudioBackend::Get().SetVolume(voice_, wanted);
    appliedVolume_ = wanted;
  }
}

}  // namespace cs
