/*
 * Keeps the music, sound and vibration switches in the settings store and mirrors them onto button
 * sprites and source volumes. Missing buttons or sources are skipped, so a scene can wire up part
 * of the set. StoreFirstLaunchDefaults belongs before CheckSettings, as in UIManager::Start, so
 * that a first launch applies the stored defaults.
 */
#include "hud/SwitchButtons.h"

#include "platform/storage/SettingsStore.h"

namespace cs {

namespace {

constexpr const char* kMusic = "music";
constexpr const char* kSound = "sound";
constexpr const char* kVibration = "vibration";

void Show(Ref<Image>& button, const std::shared_ptr<const Sprite>& on,
          const std::shared_ptr<const Sprite>& off, bool isOn) {
  if (button) button->sprite = isOn ? on : off;
}

// Mutes through the volume and leaves the source running; no playback is started or stopped here.
void SetVolume(Ref<SoundSource>& source, bool isOn) {
  if (source) source->volume = isOn ? 1.f : 0.f;
}

// Stores the new state before returning it, so callers show what was saved: 1 becomes 0 and
// returns false, 0 becomes 1 and returns true.
bool Flip(const char* key) {
  bool now = SettingsStore::GetInt(key) != 1;
  SettingsStore::SetInt(key, now ? 1 : 0);
  return now;
}

}  // namespace

void SwitchButtons::StoreFirstLaunchDefaults() {
  // Tests for the key, not its value, so a player's stored 0 survives later launches.
  for (const char* key : {kMusic, kSound})
    if (!SettingsStore::HasKey(key)) SettingsStore::SetInt(key, 1);
}

bool SwitchButtons::MusicOn() {
  return SettingsStore::GetInt(kMusic) != 0;
}
bool SwitchButtons::SoundOn() {
  return SettingsStore::GetInt(kSound) != 0;
}
bool SwitchButtons::VibrationOn() {
  return SettingsStore::GetInt(kVibration) != 0;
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

std::string SwitchButtons::Shown(const Ref<Image>& button) {
  return button && button->sprite ? button->sprite->name : std::string();
}

}  // namespace cs
