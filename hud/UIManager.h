#pragma once
// The HUD controller: the buttons that follow the player's aim, the joystick, the box buttons,
// the price button and the information bar.
#include <string>
#include <vector>

#include "hud/SwitchButtons.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class UIManager : public Component {
 public:
  // The newest HUD always takes over.
  static inline Ref<UIManager> instance;

  Ref<GameObject> _interractButton;
  Ref<GameObject> _throwButton;
  Ref<GameObject> _leaveButton;
  Ref<GameObject> _cashierChange;
  Ref<GameObject> _cashierCard;
  Ref<GameObject> _joyStick;
  Ref<GameObject> _openBoxButton;
  Ref<GameObject> _closeBoxButton;
  Ref<GameObject> priceButton;
  Ref<GameObject> _interactFurniture;
  Ref<GameObject> storeBasketButton;      // opens the computer store from anywhere
  std::vector<Ref<Button>> upperButtons;  // the top bar
  // The product whose price the price panel edits (the first product on the aimed shelf).
  std::string productName;

  // The store's lists of rack products and of fridge products: shown when a product is aimed at
  // a shelf that cannot take its kind, so the player sees where it belongs.
  Ref<GameObject> rackPanel;
  Ref<GameObject> fridgePanel;
  void OpenRackPanel() { Set(rackPanel, true); }
  void OpenFrigdePanel() { Set(fridgePanel, true); }

  Ref<GameObject> information;  // the one-line objective and message bar
  Ref<Text> informationText;

  // Money and energy notices ("+50", "-288"); child 0 of each is its text. A notice goes again
  // by itself after kNoticeSeconds.
  static constexpr float kNoticeSeconds = 1.5f;
  Ref<GameObject> cashIn, cashOut, energyIn, energyOut;
  void CashIn(const std::string& text) { Notice(cashIn, "+" + text); }
  void CashOut(const std::string& text) { Notice(cashOut, "-" + text); }
  void EnergyIn(const std::string& text) { Notice(energyIn, "+" + text); }
  void EnergyOut(const std::string& text) { Notice(energyOut, "-" + text); }

  void Awake() override { instance = Ref<UIManager>(this); }
  // The stored switches are applied as the game starts, and the music plays.
  void Start() override;

  // The settings panel: the same music, sound and vibration switches as the main menu's.
  // switches.musicSource is the game's music, switches.soundSource its sound effects.
  SwitchButtons switches;
  Ref<GameObject> settingsPanel;
  void Music();
  void Sound();
  void Vibrations();
  void PlayAudioSource();
  void OpenSettings() { Set(settingsPanel, true); }
  void CloseSettings() { Set(settingsPanel, false); }

  void ShowButtonInterract() { Set(_interractButton, true); }
  void HideButtonInterract() { Set(_interractButton, false); }
  void ShowButtonThrow() { Set(_throwButton, true); }
  void HideButtonThrow() { Set(_throwButton, false); }
  void ShowButtonLeaveDesk() { Set(_leaveButton, true); }
  void HideButtonLeaveDesk() { Set(_leaveButton, false); }
  // The leave button with its pointer (its child 0), while no payment panel is open.
  void ShowLeaveButtonChild();
  void HideLeaveButtonChild();
  void EnableController() { Set(_joyStick, true); }
  void DisableController() { Set(_joyStick, false); }
  void EnableBoxesButtons();
  void EnableBoxOpenButton();
  void DisableBoxOpenButton() { Set(_openBoxButton, false); }
  void EnableBoxCloseButton() { Set(_closeBoxButton, true); }
  void DisableBoxCloseButton() { Set(_closeBoxButton, false); }
  void DisableBoxButtons() {
    Set(_openBoxButton, false);
    Set(_closeBoxButton, false);
  }
  void ShowPetPriceButton() { Set(priceButton, true); }
  // Hiding the price button forgets the product it was offered for.
  void HidePetPriceButton() {
    Set(priceButton, false);
    productName.clear();
  }

  // The information bar.
  void ShowInformation();
  // Sets the bar's text. A newer text also cancels an older message's pending hide, so that
  // timer does not take the newer text down with it.
  void InformationDetail(const std::string& infotext);
  // Shows the bar with the message and hides it after `seconds` of game time.
  void ShowMessage(const std::string& message, float seconds);
  void HideInformation();
  void Disabler();
  // The reminder shown when the store opens with nothing on its shelves, unless the scene
  // silences it (`notEmpty`).
  bool notEmpty = false;
  void Information();

  // The top bar's buttons become usable once the guided part is over.
  void DoubleSpeedEnable() { SetUpperButtons(true); }
  void SetUpperButtons(bool interactable);
  // The store-basket button: shown while the player walks the floor, hidden while a panel or
  // the desk has the player.
  void EnableControl() { Set(storeBasketButton, true); }
  void DisableControl() { Set(storeBasketButton, false); }

  // The panel that tells the player the guided run is complete: shown on the first delivery,
  // closed kTutorialEndSeconds later, when an interstitial is asked for.
  static constexpr float kTutorialEndSeconds = 3;
  Ref<GameObject> tutorialEndPanel;
  void ShowTutorialEndPanel();
  void DisableTutorialImage();

  // The information bar's text while it is shown, or null.
  const std::string* visibleInformation() const;

 private:
  static void Set(Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
  }
  void SetBoxHint(Ref<GameObject>& button);
  Task LastImageDisable();
  void Notice(Ref<GameObject>& notice, const std::string& text);
  Vector3 informationPosition_;
  TweenHandle hideTween_;
};

}  // namespace cs
