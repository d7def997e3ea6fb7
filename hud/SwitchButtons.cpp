/*
 * Backs the music, sound and vibration switches with stored values and mirrors them on button
 * sprites and source volumes. A press goes through Flip, which stores the new state and returns it
 * to be shown and applied; CheckSettings applies the store without changing it.
 * StoreFirstLaunchDefaults has to come before CheckSettings for its defaults to show.
 */
#include "hud/SwitchButtons.h"

#include "core/StoredKeys.h"

namespace cs {

namespace {

using stored::kMusic;
using stored::kSound;
using stored::kVibration;

void Show(Ref<Image>& button, const std::shared_ptr<const Sprite>& on,
          const std::shared_ptr<const Sprite>& off, bool isOn) {
  if (button) button->sprite = isOn ? on : off;
}

void SetVolume(Ref<SoundSource>& source, bool isOn) {
  // Off mutes the source without stopping it, so switching on needs no new Play.
  if (source) source->volume = isOn ? 1.f : 0.f;
}

bool Flip(const stored::Key<int32_t>& key) {
  bool now = stored::Get(key) != 1;
  stored::Set(key, now ? 1 : 0);
  return now;
}

}  // namespace

// Asks Has rather than the value, so a stored 0 stays off; vibration gets no default here.
void SwitchButtons::StoreFirstLaunchDefaults() {
  for (const stored::Key<int32_t>& key : {kMusic, kSound})
    if (!stored::Has(key)) stored::Set(key, 1);
}

bool SwitchButtons::MusicOn() {
  return stored::Get(kMusic) != 0;
}
bool SwitchButtons::SoundOn() {
  return stored::Get(kSound) != 0;
}
bool SwitchButtons::VibrationOn() {
  return stored::Get(kVibration) != 0;
}

void SwitchButtons::CheckSettings() {
  Show(musicButton, musicOn, musicOff, MusicOn());
  SetVolume(musicSource, MusicOn());
  Show(soundButton, soundOn, soundOff, SoundOn());
  SetVolume(soundSource, SoundOn());
  Show(vibButton, VibrationsOn, VibrationsOff, VibrationOn());
}

void SwitchButtons::Music() {
  bool on = Flip(kMusic);
  Show(musicButton, musicOn, musicOff, on);
  SetVolume(musicSource, on);
}

void SwitchButtons::Sound() {
  bool on = Flip(kSound);
  Show(soundButton, soundOn, soundOff, on);
  SetVolume(soundSource, on);
}

void SwitchButtons::Vibrations() {
  bool on = Flip(kVibration);
  Show(vibButton, VibrationsOn, VibrationsOff, on);
}

// Also empty when the button has no sprite.
std::string SwitchButtons::Shown(const Ref<Image>& button) {
  return button && button->sprite ? button->sprite->name : std::string();
}

}  // namespace cs
