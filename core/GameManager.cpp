/*
 * Starts the game scene and advances its central timers. Start reads the stored settings to choose
 * between the tutorial and the normal run and to resume a cashier's shift. Update then moves each
 * timer by the frame's time, so the timers speed up and slow down with the time scale it sets at
 * its end. Offers and the paced advertisement wait until the tutorial is over, while the clock and
 * the cashier timers don't. Shift times are written to the settings as they change, which is how a
 * restart finds them again.
 */
#include "core/GameManager.h"

#include "core/Pref.h"
#include "core/SoundManager.h"
#include "customers/StandingCashier.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "hud/UIManager.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"
#include "services/MyAdsFunctions.h"

namespace cs {

namespace {
constexpr float kOfferWindow = 60;
constexpr float kBoxOfferCycle = 120;
constexpr float kFurnitureOfferCycle = 130;
constexpr float kAdvertisementPeriod = 120;
constexpr float kAdvertisementCountdownFrom = 116;
constexpr float kAdCashierShift = 180;

// "MM:SS" of the whole minutes and seconds of a span.
std::string Countdown(float seconds) {
  // The fraction is dropped before splitting: 125.9 becomes 125, which gives 2 minutes and 5
  // seconds.
  int whole = static_cast<int>(seconds);
  return FormatCountdown(whole / 60, whole % 60);
}
}  // namespace

void GameManager::Awake() {
  if (!instance) instance = Ref<GameManager>(this);
  Screen::SetSleepTimeout(Screen::NeverSleep);
  if (MyAdsFunctions::instance) {
    MyAdsFunctions::instance->ShowBanner();
    MyAdsFunctions::instance->HideNativeBanner();
  }
  rewardedAdButtonClicked = false;
}

void GameManager::Start() {
  // The load runs its first step now, while isTutorial still holds its initial false.
  StartCoroutine(LoadInstantiatedObjects());
  Prefs::Pref::InisializePrefFloat(Prefs::Pref::PREF_MONEY_COUNT, 100);
  DisableBarricade();
  furValue = 0;
  saveFilePath = (DataDir::Path() / "playerFile.json").string();
  LoadPlayerPosition();
  clockRunning = true;
  SettingsStore::SetInt("doubleSpeed", 0);
  isTutorial = SettingsStore::GetInt("tuts") == 0;
  // A finished tutorial outranks the "tuts" flag: even if that still reads 0, the guided run is
  // skipped and the flag is brought into line.
  if (SettingsStore::GetInt("tutsDone") == 1) {
    isTutorial = false;
    SettingsStore::SetInt("tuts", 1);
  } else if (isTutorial) {
    Invoke("ClearingData", 2, [this] { ClearingData(); });
    Invoke("RemoveAllData", 2, [this] { RemoveAllData(); });
  }
  RestoreCashier();
  if (isTutorial)
    StartTutorialRun();
  else
    StartNormalRun();
  customerEnableTime = SettingsStore::GetInt("_level") < 20 ? 35.f : 60.f;
}

void GameManager::RestoreCashier() {
  // A running paid shift is looked for first, then an advertisement shift; with the service owned
  // but neither running, both enabling calls are made. Without the service only an advertisement
  // shift can resume.
  if (SettingsStore::GetInt("_service1") == 1) {
    if (SettingsStore::GetInt("cashierOn") == 1) {
      if (cashierStanding) cashierStanding->SetActive(true);
      totalTimeInMinutes = SettingsStore::GetFloat("totalTimeInMinutes");
      isCashier = true;
    } else if (SettingsStore::GetInt("cashierOnAD") == 1) {
      ResumeAdvertisementCashier();
    } else {
      EnableCashier();
      EnableCashierOnAd();
    }
  } else if (SettingsStore::GetInt("cashierOnAD") == 1) {
    ResumeAdvertisementCashier();
  }
}

void GameManager::ResumeAdvertisementCashier() {
  adCashier = true;
  adCashierTime = SettingsStore::GetFloat("adCashierTime");
  // The remaining time is reduced by what was already used: from 180, a stored 50 leaves 130. This
  // subtracts from the current value, so it must run once per start; the branches of
  // RestoreCashier ensure that.
  totalTimeCashier -= adCashierTime;
  if (cashierStanding) cashierStanding->SetActive(true);
  isCashier = true;
}

void GameManager::StartTutorialRun() {
  if (tutorialDisablingThings) tutorialDisablingThings->SetActive(false);
  DisableControl();
  SecondVideoEnding();
  if (UIManager::instance) UIManager::instance->DisableController();
  for (auto& b : upperButtons)
    if (b) b->interactable = false;
}

void GameManager::StartNormalRun() {
  // Recorded at once, so that the next start takes the normal run too.
  SettingsStore::SetInt("tutsDone", 1);
  if (videoPlayer) videoPlayer->SetActive(false);
  if (tutorialBox) tutorialBox->SetActive(false);
  if (draggingRightLeft) draggingRightLeft->SetActive(false);
  if (UIManager::instance) UIManager::instance->DoubleSpeedEnable();
  if (tutorialDisablingThings) tutorialDisablingThings->SetActive(true);
  if (storeBasketButton) storeBasketButton->SetActive(true);
  for (auto& b : upperButtons)
    if (b) b->interactable = true;
  // The first offers are requested here and don't wait for a full cycle to pass.
  RandomBox();
  RandomFurniture();
}

void GameManager::Update() {
  float dt = Time::deltaTime();
  TimerDelay([this] { CustomersPull(); });
  if (clockRunning) CloclCycle();
  SkyBoxCycle();
  if (!isTutorial) {
    OfferCountdown(randomlyInstantiatedTime, kBoxOfferCycle, delivered, adsBoxInstantiated,
                   randomlyInstantiatedPosition, false, [this] { RandomBox(); });
    OfferCountdown(randomlyFurInstantiatedTime, kFurnitureOfferCycle, furDelivered,
                   adsFurnitureInstantiated, deliveryPosOnAd, true, [this] { RandomFurniture(); });
    PacedAdvertisement(dt);
  }
  // The paid shift loses no time while an advertisement cashier is on duty.
  if (!AdvertisementCashierStep(dt)) CashCashierStep(dt);
  if (isTutorial) DragHintStep(dt);
  // Rewritten every frame from the setting, so a scale set elsewhere lasts only until the next
  // update.
  Time::SetTimeScale(SettingsStore::GetInt("doubleSpeed") == 1 ? 2.f : 1.f);
}

// The frame that runs act adds no time of its own, and any overshoot is dropped with the reset to
// 0.
void GameManager::TimerDelay(const std::function<void()>& act) {
  if (timer <= delayTimeToGenerateCustomer) {
    timer += Time::deltaTime();
  } else {
    timer = 0;
    act();
  }
}

// Ages one offer through its cycle. A box shows its countdown until age 60, is then removed, and
// renew is called from age 120. Age isn't reset here, so renew is called again each frame while
// age stays at the cycle and nothing is on offer; an object still marked as on offer holds renewal
// back.
void GameManager::OfferCountdown(float& age, float cycle, bool& onOffer, Ref<GameObject>& offered,
                                 Ref<Transform>& place, bool furniture,
                                 const std::function<void()>& renew) {
  if (age < cycle) {
    age += Time::deltaTime();
    if (offered && offered->activeInHierarchy()) {
      float left = kOfferWindow - age;
      if (left > 0) {
        if (auto* item = offered->GetComponent<InteractableObjects>()) {
          Ref<Text>& label = furniture ? item->adsRemainingTimeTextFur : item->adsRemainingTimeText;
          if (label) label->text = Countdown(left);
        }
      } else if (onOffer) {
        Destroy(offered.get());
        onOffer = false;
        if (place && place->childCount() > 0) place->GetChild(0).gameObject().SetActive(false);
      }
    }
  }
  if (age >= cycle && !onOffer) renew();
}

void GameManager::PacedAdvertisement(float dt) {
  if (adsTimer < kAdvertisementPeriod) {
    adsTimer += dt;
    // The first frame past 116 only switches the badge on; later frames write the whole seconds
    // left, such as 2 at 117.5.
    if (adsTimer >= kAdvertisementCountdownFrom && adsCounter) {
      if (adsCounter->activeInHierarchy()) {
        if (adsCounterText)
          adsCounterText->text = std::to_string(static_cast<int>(kAdvertisementPeriod - adsTimer));
      } else {
        adsCounter->SetActive(true);
      }
    }
  }
  if (adsTimer >= kAdvertisementPeriod) {
    if (adsCounter && adsCounter->activeInHierarchy()) adsCounter->SetActive(false);
    // Cleared whether or not an advertisement service exists, so the next attempt is a full period
    // away.
    adsTimer = 0;
    if (MyAdsFunctions::instance) MyAdsFunctions::instance->ShowInterstitial();
  }
}

void GameManager::ShowOnCashierBadge(float seconds) {
  if (!cashierStanding) return;
  if (auto* standing = cashierStanding->GetComponent<StandingCashier>())
    if (standing->timeText) standing->timeText->text = Countdown(seconds);
}

bool GameManager::AdvertisementCashierStep(float dt) {
  if (!adCashier) return false;
  if (adCashierTime < kAdCashierShift) {
    adCashierTime += dt;
    // Elapsed and remaining time move by the same step, keeping their sum constant.
    totalTimeCashier -= dt;
    SettingsStore::SetFloat("adCashierTime", adCashierTime);
    adCashierTime = SettingsStore::GetFloat("adCashierTime");
    ShowOnCashierBadge(totalTimeCashier);
  } else {
    DisableCashier();
    adCashierTime = 0;
    SettingsStore::SetFloat("adCashierTime", 0);
  }
  // Read again after DisableCashier may have run, so the caller sees the state as it is now.
  return adCashier;
}

void GameManager::CashCashierStep(float dt) {
  if (!cashierStanding || !cashierStanding->activeInHierarchy()) return;
  if (totalTimeInMinutes > 0) {
    // Clamped at 0, so neither the stored value nor the badge goes negative; the cashier is
    // dismissed on the following frame.
    totalTimeInMinutes = std::max(0.f, totalTimeInMinutes - dt);
    SettingsStore::SetFloat("totalTimeInMinutes", totalTimeInMinutes);
    ShowOnCashierBadge(totalTimeInMinutes);
  } else {
    DisableCashier();
  }
}

// Adds up the time spent dragging, not the time since the hint appeared, and hides the hint once
// tutsMovTime seconds are reached.
void GameManager::DragHintStep(float dt) {
  auto addDragTime = [&] {
    if (tutsTimer < static_cast<float>(tutsMovTime))
      tutsTimer += dt;
    else if (draggingRightLeft)
      draggingRightLeft->SetActive(false);
  };
  if (Input::GetMouseButton(1)) addDragTime();
  if (Input::touchCount() > 0) {
    Touch t = Input::GetTouch(0);
    // Only the first touch counts, and only in frames where it begins or moves. Touches on the
    // joystick are left out because they steer the walk, not the view.
    if ((t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) &&
        !IsPointerOverJoystickArea(t.position))
      addDragTime();
  }
}

bool GameManager::IsPointerOverJoystickArea(Vector2 p) const {
  // Without a joystick area no point lies over it, so every touch position passes.
  return m_JoyStickArea && RectTransformUtility::RectangleContainsScreenPoint(*m_JoyStickArea, p);
}

void GameManager::EnableControl() {
  if (storeBasketButton) storeBasketButton->SetActive(true);
}

void GameManager::DisableControl() {
  if (storeBasketButton) storeBasketButton->SetActive(false);
}

void GameManager::DisableBarricade() {
  // Both conditions are needed: level 20 and the service flag.
  if (SettingsStore::GetInt("_level") >= 20 && SettingsStore::GetInt("_service2") == 1)
    for (auto& b : thingsToDisable)
      if (b) b->SetActive(false);
}

void GameManager::ButtonClickSound() {
  try {
    // Thrown into the handler below, so a click without a sound table is logged and play goes on.
    if (!soundManager) throw MissingReferenceError("no sound table");
    audioSource->clip = soundManager->addButtonClickSound;
    audioSource->Play();
  } catch (const std::exception&) {
    Debug::Log("Sound Manager not found in Button Click Sound");
  }
}

}  // namespace cs
