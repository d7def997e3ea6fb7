/*
 * Builds the settings part of the HUD: a background music source, a gear button on the top bar,
 * and a hidden card under a full-screen shade. The switches do their work later through UIManager,
 * which is handed the sound sources, the on and off sprites, the switch images and the shade,
 * while the buttons just call back into it. The sound manager and the tutorial must already exist
 * in the GameManager, since both are dereferenced here.
 */
#include "content/HudSettings.h"

#include "content/HudBuilder.h"
#include "content/HudComfort.h"
#include "content/HudPalette.h"
#include "content/MenuArt.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/audio/MusicSource.h"
#include "platform/audio/SoundLibrary.h"

namespace cs::content {

namespace {
// The sound switches on top, the look and reading rows below.
constexpr int kCardWidth = 1400, kCardHeight = 940;
// The switches' height counts up from the card's centre, so 250 stands them 250 units above it and
// leaves the lower part of the card to the rows.
constexpr float kSwitchesY = 250, kRowsY = 20;
}  // namespace

void BuildSettingsHud(Transform& root, Transform& topBar, float x, UIManager& ui, GameManager& gm) {
  auto& musicHost = GameObject::Create("BGMusicAudioSource");
  auto& music = musicHost.AddComponent<MusicSource>();
  music.clip = SoundLibrary::Shared().Get("music");
  music.playOnAwake = false;  // the HUD starts it once the stored switch is applied
  // The music source made here and the sound manager's own source are both stored as SoundSource
  // references, so the switches can treat them alike.
  ui.switches.musicSource = Ref<SoundSource>(music);
  ui.switches.soundSource = Ref<SoundSource>(gm.sounds->audioSource.get());
  gm.tutorial->BGMusicAudioSource = Ref<SoundSource>(music);

  auto& gear = MakeButton("settingsButton", topBar, {{0, 0.5f}, {0, 0.5f}, {x, 0}, {120, 120}}, "",
                          palette::kPanel);
  gear.GetComponent<Image>()->sprite = RoundedFace();
  auto& glyph = MakeImage("settingsIcon", gear.transform(),
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 64}}, palette::kButton);
  glyph.sprite = MenuIconSprite(MenuIcon::Gear);
  // The glyph lies over the gear button and takes no taps itself, which leaves the whole face to
  // the button.
  glyph.raycastTarget = false;
  gear.onClick += [&ui] {
    PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
    ui.OpenSettings();
  };

  // A full-screen shade that keeps the panel inside the safe area and takes the taps behind it.
  auto& shade =
      MakeImage("settingsPanel", root, {{0, 0}, {1, 1}, {}, {}}, Color::FromBytes(10, 14, 20, 150));
  ui.settingsPanel = Ref<GameObject>(shade.gameObject());
  auto& panel =
      MakeImage("settingsCard", shade.transform(),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kCardWidth, kCardHeight}}, palette::kCard);
  panel.sprite = RoundedFace(kCardWidth, kCardHeight);
  MakeText("settingsTitle", panel.transform(), {{0, 1}, {1, 1}, {0, -70}, {0, 90}}, "Settings", 64,
           palette::kButton)
      .bold = true;
  const SwitchSprites& icons = SwitchIcons();
  SwitchButtons& s = ui.switches;
  s.musicOn = icons.musicOn, s.musicOff = icons.musicOff;
  s.soundOn = icons.soundOn, s.soundOff = icons.soundOff;
  s.VibrationsOn = icons.vibrationOn, s.VibrationsOff = icons.vibrationOff;
  // Makes one switch and returns its Image, which serves the caller twice: the Button on the same
  // object is reached through it to add the click, and it is stored in SwitchButtons beside the
  // sprites. The face passed in is just the starting one, the "on" picture for all three.
  auto toggle = [&](const char* name, float at, const char* caption,
                    std::shared_ptr<const Sprite> face) -> Image& {
    auto& b =
        MakeButton(name, panel.transform(),
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {at, kSwitchesY}, {170, 170}}, "", Color::white());
    b.GetComponent<Image>()->sprite = std::move(face);
    MakeText(std::string(name) + "Caption", b.transform(),
             {{0.5f, 0}, {0.5f, 0}, {0, -40}, {260, 48}}, caption, 34)
        .bold = true;
    return *b.GetComponent<Image>();
  };
  Image& musicButton = toggle("musicButton", -240, "Music", icons.musicOn);
  musicButton.GetComponent<Button>()->onClick += [&ui] { ui.Music(); };
  s.musicButton = Ref<Image>(musicButton);
  Image& soundButton = toggle("soundButton", 0, "Sound", icons.soundOn);
  soundButton.GetComponent<Button>()->onClick += [&ui] { ui.Sound(); };
  s.soundButton = Ref<Image>(soundButton);
  Image& vibButton = toggle("vibButton", 240, "Vibration", icons.vibrationOn);
  vibButton.GetComponent<Button>()->onClick += [&ui] { ui.Vibrations(); };
  s.vibButton = Ref<Image>(vibButton);
  BuildComfortRows(panel.transform(), kRowsY);
  auto& close = MakeButton("CloseSettings", panel.transform(),
                           {{1, 1}, {1, 1}, {-70, -70}, {120, 120}}, "", palette::kWarning);
  close.GetComponent<Image>()->sprite = RoundedFace();
  auto& cross = MakeImage("CloseSettingsIcon", close.transform(),
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 64}}, Color::white());
  cross.sprite = MenuIconSprite(MenuIcon::Quit);
  cross.raycastTarget = false;
  close.onClick += [&ui] {
    PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
    ui.CloseSettings();
  };
  // Hidden last, once its content is wired. The shade is the card's parent and the object
  // ui.settingsPanel refers to, so switching this one object hides the whole panel.
  shade.gameObject().SetActive(false);
}

}  // namespace cs::content
