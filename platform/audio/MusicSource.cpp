#include "platform/audio/MusicSource.h"

namespace cs {

void MusicSource::Awake() {
  if (playOnAwake) Play();
}

void MusicSource::Play() {
  Stop();
  if (!clip) return;
  appliedVolume_ = mute ? 0.f : volume;
  voice_ = AudioBackend::Get().PlayMusic(clip, appliedVolume_);
}

void MusicSource::Stop() {
  if (voice_ >= 0) AudioBackend::Get().Stop(voice_);
  voice_ = -1;
}

bool MusicSource::isPlaying() const {
  return voice_ >= 0 && AudioBackend::Get().IsPlaying(voice_);
}

void MusicSource::Update() {
  float wanted = mute ? 0.f : volume;
  if (voice_ >= 0 && wanted != appliedVolume_) {
    AudioBackend::Get().SetVolume(voice_, wanted);
    appliedVolume_ = wanted;
  }
}

}  // namespace cs
