/*
 * Turns stored experience into a bar fill and a level. AddExperience only adds to the store;
 * IncreaseFillAmount later redraws the bar and, at the threshold, hands over to LevelUp, which
 * zeroes the experience and announces the new level. checkLevel has to run first, since levlValue
 * starts at 100, which fits stored level 0 only. The money label is separate and is rewritten on
 * each Step.
 */
#include "hud/Progression.h"

#include <algorithm>

#include "core/Pref.h"
#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "hud/DoubleSpeed.h"
#include "hud/UIManager.h"
#include "platform/text/Format.h"
#include "services/MyAdsFunctions.h"

namespace cs {

// The cases are stored levels, one below the label: case 2 comes up as the label turns to 3.
std::string Progression::LevelMessage(int storedLevel) {
  switch (storedLevel) {
    case 2:
      return "cashier and new license is avialable now";
    case 3:
      return "buy new license to rack up new products";
    case 6:
      return "cashier is available for hiring";
    case 20:
      return "new expansion is unlocked";
    default:
      return {};
  }
}

float Progression::Fill() const {
  float fill = stored::Get(stored::kExperience) / static_cast<float>(levlValue);
  return std::clamp(fill, 0.f, 1.f);
}

void Progression::checkLevel() {
  int level = stored::Get(stored::kLevel);
  // Set before Fill, which divides by it: stored level 3 gives 250, so 100 experience fills 0.4.
  levlValue = LevelSize(level);
  if (levelText) levelText->text = std::to_string(level + 1);
  if (levelImage) levelImage->SetFillAmount(Fill());
  CheckChildPosition();
}

void Progression::CheckChildPosition() {
  if (!childObject) return;
  float fill = levelImage ? levelImage->fillAmount : Fill();
  // With the default width of 300, a fill of 0.5 puts the marker at 45 and an empty bar at -105.
  childObject->anchoredPosition.x = barWidth * (fill - 0.5f) + 45;
}

void Progression::AddExperience(float xp) {
  Prefs::Pref::IncreaseFloatPref(stored::kExperience.name, xp);
}

void Progression::IncreaseFillAmount() {
  float fill = Fill();
  if (levelImage) levelImage->SetFillAmount(fill);
  // At stored level 0 the size is 100, so 80 experience levels up.
  if (fill < kLevelUpFill) {
    CheckChildPosition();
    return;
  }
  LevelUp();
}

void Progression::LevelUp() {
  int level = stored::Get(stored::kLevel) + 1;
  stored::Set(stored::kLevel, level);
  levlValue = LevelSize(level);
  if (levelText) levelText->text = std::to_string(level + 1);
  if (levelImage) levelImage->SetFillAmount(0);
  // Experience above the threshold is not carried into the new level.
  stored::Set(stored::kExperience, 0);
  if (levelComplete) levelComplete->SetActive(true);
  PlaySound(&SoundManager::levelCompleteSound);
  if (std::string message = LevelMessage(level); !message.empty())
    if (UIManager* ui = UIManager::instance.get()) ui->ShowMessage(message, kMessageSeconds);
  // Raised once the new level and the zeroed experience are stored, so a handler reading the store
  // sees both.
  LevelReached(level);
  if (levelCompleteCredentials) levelCompleteCredentials->SetActive(true);
  MyAdsFunctions::ReportEvent("ShopLevel_" + std::to_string(level + 1) +
                              "_Completed_FirebaseEvent");
  if (MyAdsFunctions::instance) MyAdsFunctions::instance->ShowInterstitialAd();
  if (DoubleSpeed* speed = doubleSpeed.get())
    speed->Invoke("TimeDisabler", 1, [speed] { speed->TimeDisabler(); });
  // Needs the bar emptied above, as the marker follows its fillAmount.
  CheckChildPosition();
}

void Progression::Step() {
  SetTextValueMoneyCanvas(Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT));
}

void Progression::SetTextValueMoneyCanvas(float money) {
  if (canvasTextMoney) canvasTextMoney->text = FormatMoney(money);
}

void Progression::CloseLevelComplete() {
  if (levelComplete) levelComplete->SetActive(false);
}

void Progression::CloseLevelCompleteCredentials() {
  if (levelCompleteCredentials) levelCompleteCredentials->SetActive(false);
}

}  // namespace cs
