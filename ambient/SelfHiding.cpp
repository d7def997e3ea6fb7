#include "ambient/SelfHiding.h"

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"

namespace cs {

namespace {

// Hides `owner`'s object after `seconds`; a wait still pending from an earlier showing is
// dropped, so the object stays up for the whole wait each time it is shown.
void HideAfter(Component& owner, float seconds) {
  owner.CancelInvoke("Disabler");
  owner.Invoke("Disabler", seconds, [&owner] { owner.gameObject().SetActive(false); });
}

}  // namespace

void AutoDisabler::OnEnable() {
  if (!run) {
    Debug::Log("AutoDisabler: no game controller in the scene");
    return;
  }
  pending_ = true;
  if (run->decided) Decide();
}

void AutoDisabler::Update() {
  if (pending_ && run && run->decided) Decide();
}

void AutoDisabler::Decide() {
  pending_ = false;
  if (run && !run->isTutorial) gameObject().SetActive(false);
}

void SelfDisable::OnEnable() {
  if (!run) Debug::Log("SelfDisable: no game controller in the scene");
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Self Disable");
  HideAfter(*this, kSeconds);
}

void selfDistruct::OnEnable() {
  HideAfter(*this, timeTaken);
}

}  // namespace cs
