#pragma once
// The music, sound and vibration switches, shown on the main menu and on the game's settings
// panel. The settings store holds the one truth for each ("music", "sound", "vibration": 1 on,
// 0 off): both scenes apply it when they start and every button shows it.
#include <memory>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Widgets.h"

namespace cs {

struct SwitchButtons {
  Ref<Image> musicButton;
  Ref<Image> soundButton;
  Ref<Image> vibButton;
  std::shared_ptr<const Sprite> musicOn, musicOff, soundOn, soundOff, VibrationsOn, VibrationsOff;
  // The music follows the music switch, the sound effects the sound switch.
  Ref<SoundSource> musicSource;
  Ref<SoundSource> soundSource;

  // A first launch plays music and sound, in the menu as in the game: they are stored as on
  // unless the player has already chosen.
  static void StoreFirstLaunchDefaults();
  static bool MusicOn();
  static bool SoundOn();
  static bool VibrationOn();

  // Shows the stored switches on the buttons and sets the two volumes from them.
  void CheckSettings();
  // Each flips its stored switch, then shows and applies it.
  void Music();
  void Sound();
  void Vibrations();

  // The sprite a button shows ("musicOn", ...), or empty without a button.
  static std::string Shown(const Ref<Image>& button);
};

}  // namespace cs
