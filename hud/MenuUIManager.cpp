/*
 * Drives the main menu: start-up sets the banners, switches and music, and each button handler
 * plays the click before it acts. Link buttons share Open, the switch buttons pass on to switches,
 * and play goes through a coroutine to the game scene.
 */
#include "hud/MenuUIManager.h"

#include "platform/runtime/Application.h"
#include "platform/runtime/Task.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/UrlOpener.h"
#include "services/MyAdsFunctions.h"

namespace cs {

void menuuimanager::Awake() {
  if (!instance) instance = Ref<menuuimanager>(this);
}

void menuuimanager::OnDestroy() {
  // Only the published menu clears the pointer, so destroying a duplicate leaves the first one
  // reachable.
  if (instance.get() == this) instance = nullptr;
}

void menuuimanager::Start() {
  if (MyAdsFunctions::instance) {
    MyAdsFunctions::instance->ShowBannerAd();
    MyAdsFunctions::instance->HideNativeBannerAd();
  }
  MyAdsFunctions::ReportEvent("MainMenu_Started");
  // Defaults are stored first so that CheckSettings runs with them in place on a first launch.
  SwitchButtons::StoreFirstLaunchDefaults();
  CheckSettings();
  if (switches.musicSource && !switches.musicSource->isPlaying()) switches.musicSource->Play();
}

void menuuimanager::ClickSound() {
  if (!audioSource || !soundManager) return;
  audioSource->clip = soundManager->addButtonClickSound;
  audioSource->Play();
}

void menuuimanager::onplayclicked() {
  ClickSound();
  if (loading) loading->SetActive(true);
  StartCoroutine(LoadGame());
}

Task menuuimanager::LoadGame() {
  // Waiting before the load gives the loading panel time to be drawn and the click time to be
  // heard.
  co_await Wait(kPlayWait);
  SceneManager::LoadScene(kGameScene);
}

void menuuimanager::Open(const std::string& address) {
  ClickSound();
  UrlOpener::Open(address);
}

void menuuimanager::onrateclicked() {
  Open(rateAddress);
}
void menuuimanager::PrivacyPolicy() {
  Open(privacyPolicyAddress);
}
void menuuimanager::TermsOfUse() {
  Open(termsOfUseAddress);
}
void menuuimanager::MoreGames() {
  Open(moreGamesAddress);
}

void menuuimanager::Quit() {
  ClickSound();
  Application::Quit();
}

void menuuimanager::Music() {
  ClickSound();
  switches.Music();
}
void menuuimanager::Sound() {
  ClickSound();
  switches.Sound();
}
void menuuimanager::Vibrations() {
  ClickSound();
  switches.Vibrations();
}

}  // namespace cs
