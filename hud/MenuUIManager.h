#pragma once
// The main menu's controller: play (behind a loading overlay), the music, sound and vibration
// switches, the rate, privacy-policy, terms-of-use and more-games addresses, and quit. Every
// button clicks.
#include <string>

#include "core/SoundManager.h"
#include "hud/SwitchButtons.h"
#include "platform/scene/GameObject.h"

namespace cs {

class menuuimanager : public Component {
 public:
  // The first menu wins while it lives.
  static inline Ref<menuuimanager> instance;
  static constexpr float kPlayWait = 2.5f;
  static constexpr const char* kGameScene = "GamePlay";

  Ref<GameObject> loading;
  Ref<SoundManager> soundManager;  // its addButtonClickSound is the click
  Ref<AudioSource> audioSource;    // the menu's sound effects
  SwitchButtons switches;          // switches.musicSource is the menu's music
  // The addresses the link buttons open.
  std::string rateAddress;
  std::string privacyPolicyAddress;
  std::string termsOfUseAddress;
  std::string moreGamesAddress;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void onplayclicked();
  void ClickSound();
  void onrateclicked();
  void PrivacyPolicy();
  void TermsOfUse();
  void MoreGames();
  void Quit();
  void Music();
  void Sound();
  void Vibrations();
  void CheckSettings() { switches.CheckSettings(); }

 private:
  Task LoadGame();
  void Open(const std::string& address);
};

}  // namespace cs
