#pragma once
// What the scene's sound sources share: a clip, its volume and mute, and the one voice it plays
// on. Volume and mute changes reach a clip that is already playing (a looping one above all), and
// the clip stops when the component is disabled or its object deactivated. Each kind of source
// says how its clip starts on the backend.
#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

namespace cs {

class SoundSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1.f;
  bool mute = false;
  bool playOnAwake = false;

  // Starts the clip from the beginning, stopping what this source played.
  void Play();
  void Stop();
  bool isPlaying() const;
  void Awake() override;
  void OnDisable() override { Stop(); }
  void Update() override;

 protected:
  // Starts `clip` on the backend at this volume: the voice, or -1.
  virtual int StartVoice(float volume) = 0;
  float audibleVolume() const { return mute ? 0.f : volume; }

 private:
  int voice_ = -1;
  float appliedVolume_ = 0;  // what the backend was last told for this voice
};

}  // namespace cs
