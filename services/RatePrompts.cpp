/*
 * Runs two prompts that stop the game's time while open. In the first, StarTap stores the choice
 * in index and Rate reads it: a high choice opens the review flow and clears the stored permission
 * to ask, and every choice ends in Later. In the second, Update counts a timer down and swaps the
 * loading text for the OK text. The closing buttons only destroy the object; OnDestroy restores
 * the time scale, so other ways of going restore it too.
 */
#include "services/RatePrompts.h"

#include <charconv>

#include "core/StoredKeys.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/SettingsStore.h"
#include "services/AdConstants.h"
#include "services/AdController.h"
#include "services/InappReviewManager.h"

namespace cs {

void NativeAndroidRateDialogListener::Start() {
  Time::SetTimeScale(0);
  if (rateButton) rateButton->interactable = false;
  if (title) title->text = "Enjoying " + productName + "?";
}

void NativeAndroidRateDialogListener::OnDestroy() {
  Time::SetTimeScale(1);
}

void NativeAndroidRateDialogListener::StarTap(const GameObject& star) {
  const std::string& name = star.name();
  int tapped = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), tapped);
  // from_chars stops at the first character that is not a digit, so without the end check "3a"
  // would pass as 3.
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) {
    Debug::LogWarning("Rate prompt: a star named '" + name + "' is not a number; ignored");
    return;
  }
  index = tapped;
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->color = static_cast<int>(i) <= index ? activeStar : passiveStar;
  if (rateButton) rateButton->interactable = true;
  if (index > 2 && finalPanel) finalPanel->SetActive(true);
}

void NativeAndroidRateDialogListener::Rate() {
  if (index > 2) {
    // The review comes back to the game like a full-screen advertisement: no app-open one.
    AdConstants::resumeFromAds = true;
    if (AdController::instance)
      if (auto* review = AdController::instance->GetComponent<InappReviewManager>())
        review->showRateMenu();
    stored::Set(stored::kMayAskRating, 0);
    SettingsStore::Flush();
    if (AdController::instance) AdController::instance->HideBanner(LocalAdNetwork::Kind::banner);
  }
  Later();
}

void NativeAndroidRateDialogListener::Later() {
  Destroy(&gameObject());
}

void IOSRateMenuSupportManager::Start() {
  Time::SetTimeScale(0);
  if (txt_Loading) txt_Loading->gameObject().SetActive(true);
  if (txt_Ok) txt_Ok->gameObject().SetActive(false);
}

void IOSRateMenuSupportManager::Update() {
  Time::SetTimeScale(0);
  if (timer >= 0) {
    // Scaled time stands still here, so the countdown uses unscaled time. Starting from 1 at 1.2 a
    // second, it lasts about 0.83 s.
    timer -= 1.2f * Time::unscaledDeltaTime();
    return;
  }
  if (txt_Loading) txt_Loading->gameObject().SetActive(false);
  if (txt_Ok) txt_Ok->gameObject().SetActive(true);
}

void IOSRateMenuSupportManager::OnDestroy() {
  Time::SetTimeScale(1);
}

void IOSRateMenuSupportManager::Ok() {
  Destroy(&gameObject());
}

}  // namespace cs
