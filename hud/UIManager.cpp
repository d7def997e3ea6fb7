#include "hud/UIManager.h"

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/Tween.h"
#include "services/MyAdsFunctions.h"

namespace cs {

void UIManager::Start() {
  SwitchButtons::StoreFirstLaunchDefaults();
  switches.CheckSettings();
  PlayAudioSource();
}

namespace {
void Click() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
}
}  // namespace

void UIManager::Music() {
  Click();
  switches.Music();
}

void UIManager::Sound() {
  Click();
  switches.Sound();
}

void UIManager::Vibrations() {
  Click();
  switches.Vibrations();
}

void UIManager::PlayAudioSource() {
  if (switches.musicSource && !switches.musicSource->isPlaying()) switches.musicSource->Play();
}

void UIManager::ShowLeaveButtonChild() {
  if (!_leaveButton) return;
  // The pointer is set on the button even while a payment panel keeps the button down: it shows
  // with the button as the panel closes. An already shown button (the player at the desk, when
  // the guided run asks for it) gets its pointer at once.
  Transform& t = _leaveButton->transform();
  if (t.childCount() > 0 && !t.GetChild(0).gameObject().activeSelf())
    t.GetChild(0).gameObject().SetActive(true);
  bool panelsClosed = !(_cashierChange && _cashierChange->activeSelf()) &&
                      !(_cashierCard && _cashierCard->activeSelf());
  if (panelsClosed) _leaveButton->SetActive(true);
}

void UIManager::HideLeaveButtonChild() {
  if (_leaveButton && _leaveButton->transform().childCount() > 0)
    _leaveButton->transform().GetChild(0).gameObject().SetActive(false);
}

void UIManager::SetBoxHint(Ref<GameObject>& button) {
  if (!button) return;
  button->SetActive(true);
  Transform& t = button->transform();
  bool tutorial = RunState::Tutorial();
  if (t.childCount() > 0) t.GetChild(0).gameObject().SetActive(tutorial);
}

void UIManager::EnableBoxesButtons() {
  SetBoxHint(_openBoxButton);
  Set(_closeBoxButton, true);
}

void UIManager::EnableBoxOpenButton() {
  SetBoxHint(_openBoxButton);
}

void UIManager::ShowInformation() {
  if (!information) return;
  // A bar on its way out stays: its pending hide is called off and its slide stopped where the
  // bar is shown, so the new objective is not taken down with the old one.
  if (IsInvoking("Disabler")) {
    CancelInvoke("Disabler");
    hideTween_.Kill();
    information->transform().SetLocalPosition(informationPosition_);
  }
  if (information->activeSelf()) return;
  information->SetActive(true);
  informationPosition_ = information->transform().localPosition();
}

void UIManager::InformationDetail(const std::string& infotext) {
  CancelInvoke("HideInformation");
  CancelInvoke("Disabler");
  if (informationText) informationText->text = infotext;
}

void UIManager::ShowMessage(const std::string& message, float seconds) {
  ShowInformation();
  InformationDetail(message);
  Invoke("HideInformation", seconds, [this] { HideInformation(); });
}

void UIManager::Notice(Ref<GameObject>& notice, const std::string& text) {
  if (!notice) return;
  notice->SetActive(true);
  Transform& t = notice->transform();
  if (t.childCount() > 0)
    if (auto* label = t.GetChild(0).gameObject().GetComponent<Text>()) label->text = text;
  // Each notice has its own name, so a cash notice does not cut an energy notice short.
  GameObject* shown = notice.get();
  std::string step = "HideNotice" + std::to_string(shown->GetInstanceID());
  CancelInvoke(step);
  Invoke(step, kNoticeSeconds, [ref = Ref<GameObject>(shown)] {
    if (ref) ref->SetActive(false);
  });
}

void UIManager::HideInformation() {
  if (!information || !information->activeSelf()) return;
  hideTween_ = Tweens::LocalMove(information->transform(), informationPosition_, 1.f);
  Invoke("Disabler", 1.f, [this] { Disabler(); });
}

void UIManager::Information() {
  if (notEmpty) return;
  ShowInformation();
  InformationDetail("Fill racks by ordering products");
}

void UIManager::Disabler() {
  if (information) information->SetActive(false);
}

void UIManager::SetUpperButtons(bool interactable) {
  for (auto& b : upperButtons)
    if (b) b->interactable = interactable;
}

void UIManager::ShowTutorialEndPanel() {
  Set(tutorialEndPanel, true);
  DisableTutorialImage();
}

void UIManager::DisableTutorialImage() {
  StartCoroutine(LastImageDisable());
}

Task UIManager::LastImageDisable() {
  co_await Wait(kTutorialEndSeconds);
  Set(tutorialEndPanel, false);
  if (MyAdsFunctions::instance) MyAdsFunctions::instance->ShowInterstitialAd();
}

const std::string* UIManager::visibleInformation() const {
  if (!information || !information->activeInHierarchy() || !informationText) return nullptr;
  return &informationText->text;
}

}  // namespace cs
