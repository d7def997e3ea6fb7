/*
 * Settles whether the player agreed to advertisements before the next scene loads. Start uses a
 * stored answer, counts a player who cannot be asked as declined, or opens the dialog and waits
 * for Answer; all these paths meet in GatheringComplete. From there a refusal goes straight to
 * HandOver, while an agreement gets there once the second network's start-up calls back.
 */
#include "services/ConsentStartup.h"

#include "core/StoredKeys.h"
#include "platform/log/Debug.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "services/AdController.h"
#include "services/LocalAdNetwork.h"
#include "services/SecondAdNetwork.h"

namespace cs {

void ConsentStartup::Awake() {
  if (consentDialog) consentDialog->SetActive(false);
}

std::string ConsentStartup::NextScene() {
  return SceneManager::Exists(kSplashScene) ? kSplashScene : kGameScene;
}

void ConsentStartup::Start() {
  LocalAdNetwork& network = *AdController::Ensure().network;
  SecondAdNetwork& second = SecondAdNetwork::Ensure();
  std::string testDevices = stored::Get(stored::kAdsTestDevices);
  network.Note("second network configured (test devices: " +
               (testDevices.empty() ? std::string("none") : testDevices) +
               ", paused in the background)");
  bool remembered = stored::Has(stored::kAdsConsent);
  bool agreed = AdController::ConsentGiven();
  if (remembered && agreed) second.Initialise();
  if (remembered) {
    GatheringComplete(agreed);
    return;
  }
  if (!consentDialog || (!LocalAdNetwork::windowed && !asksWithoutWindow)) {
    Debug::Log("Consent: nobody to ask; advertisements are requested as declined");
    GatheringComplete(false);
    return;
  }
  waiting_ = true;
  consentDialog->SetActive(true);
}

void ConsentStartup::Answer(bool agreed) {
  // Only the first press counts: a second one, or one before the question is put, must not
  // overwrite the stored answer.
  if (!waiting_) return;
  waiting_ = false;
  stored::Set(stored::kAdsConsent, agreed ? 1 : 0);
  SettingsStore::Flush();
  if (consentDialog) consentDialog->SetActive(false);
  GatheringComplete(agreed);
}

void ConsentStartup::GatheringComplete(bool agreed) {
  if (!agreed) {
    onConsentFailure();
    HandOver(false);
    return;
  }
  onConsentSuccess();
  // The callback may run after this component is gone, so it tests a Ref rather than using a bare
  // this.
  Ref<ConsentStartup> self(this);
  SecondAdNetwork::Ensure().Initialise([self] {
    if (self) self->HandOver(true);
  });
}

void ConsentStartup::HandOver(bool agreed) {
  // The consent is set and the scene loaded at most once, however often this is reached.
  if (handedOver_) return;
  handedOver_ = true;
  AdController& controller = AdController::Ensure();
  controller.SetConsent(agreed);
  SceneManager::LoadScene(NextScene());
}

}  // namespace cs
