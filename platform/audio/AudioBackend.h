#pragma once
// The backend that mixes the sound clips. Without a sound device the null backend keeps
// isPlaying honest by timing the clip (from its length alone: its samples are never made), so
// game logic behaves the same with and without sound.
#include "platform/audio/AudioClip.h"

namespace cs {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns a voice id, or -1 when it could not play.
  virtual int Play(const AudioClipRef& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Music streams on its own and always loops; a backend without a music stream mixes it as a
  // looping voice. Starting music stops the music that was playing.
  virtual int PlayMusic(const AudioClipRef& clip, float volume) { return Play(clip, volume, true); }

  static AudioBackend& Get();
  // The backend in use; null restores the silent one.
  static void Set(AudioBackend* backend);
};

}  // namespace cs
