#pragma once
// The price panel as the game builds it, and only what it works with: the run, the price book
// with the two-product catalog (Hulk_Head: cost 1.50, market 2.10, sold at 1.80; Oat_Flakes:
// 2.00, 2.80, 2.40), the sound table, the HUD's price button, joystick and information bar, a
// sign board collider and a speaker that counts the clicks. No game controller and none of the
// other features. Presses go through the buttons, as a player's do; the test sets what the aim
// remembers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "RuntimeFixture.h"
#include "Speaker.h"
#include "TempDir.h"
#include "catalog/PriceBook.h"
#include "catalog/PricePanel.h"
#include "content/HudBuilder.h"
#include "content/HudPricePanel.h"
#include "core/IntentButton.h"
#include "core/RunState.h"
#include "core/SoundManager.h"
#include "hud/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {

class PriceScene : public RuntimeFixture {
 protected:
  PriceScene() {
    DataDir::Set(dataDir.path());
    AudioBackend::Set(&speaker);

    auto& store = GameObject::Create("Store");
    auto& sounds = store.AddComponent<SoundManager>();
    sounds.addButtonClickSound = Clip("click");
    sounds.audioSource = Ref<AudioSource>(store.AddComponent<AudioSource>());
    // A normal run; a test of the guided run says so.
    run = &store.AddComponent<RunState>();
    prices = &store.AddComponent<PriceBook>();
    prices->UseCatalog(catalog);
    panel = &store.AddComponent<PricePanel>();
    panel->prices = Ref<PriceBook>(*prices);
    panel->run = Ref<RunState>(*run);

    auto& board = GameObject::Create("SignBoard");
    signBoard = &board.AddComponent<BoxCollider>(Vector3{1, 1, 1}, Vector3{});
    signBoard->SetEnabled(false);

    auto& hud = content::MakeCanvas("HUD", {1920, 1080});
    ui = &hud.AddComponent<UIManager>();
    Transform& root = hud.transform();
    ui->_joyStick = Ref<GameObject>(content::MakeWidget("_joyStick", root, {}));
    ui->information = Ref<GameObject>(content::MakeWidget("information", root, {}));
    ui->informationText = Ref<Text>(ui->information->AddComponent<Text>());
    ui->information->SetActive(false);
    priceButton = &content::MakeButton("priceButton", root, {}, "Price", Color::white());
    ui->priceButton = Ref<GameObject>(priceButton->gameObject());
    content::BuildPricePanel(Ref<PricePanel>(*panel), root, *priceButton);
    Frames(1);
  }
  ~PriceScene() override {
    AudioBackend::Set(nullptr);
    DataDir::Reset();
  }

  // Presses a button as the driver does: the refusal's reason, "" when done, or the reason the
  // button itself could not be pressed.
  static std::string Press(Button* button) {
    std::string why;
    Ref<Button> pressed(button);
    if (!button->Press(&why)) return "not pressable: " + why;
    std::optional<Outcome> answer = PressAnswer(pressed);
    return answer ? answer->reason() : "no answer";
  }
  std::string Open(const std::string& aimed = "Hulk_Head") {
    ui->productName = aimed;
    return Press(priceButton);
  }
  std::string Plus() { return Press(panel->plus.get()); }
  std::string Minus() { return Press(panel->minus.get()); }
  std::string Ok() { return Press(panel->OKButton.get()); }

  float Stored(const std::string& product) const { return catalog.GetProductPickedPrice(product); }
  static bool HasStored(const std::string& product) {
    return SettingsStore::HasKey(product + "PREF_PICKED_PRICE");
  }
  static std::string Shown(const Ref<Text>& label) { return label ? label->text : "<none>"; }
  static bool Usable(const Selectable* s) { return s && s->IsInteractable(); }
  static bool HintShown(const Component* button) {
    const Transform& t = button->transform();
    return t.childCount() > 0 && t.GetChild(0).gameObject().activeSelf();
  }

  TempDir dataDir;
  ProductLIst catalog = LoadTwoProducts();
  Speaker speaker;
  RunState* run = nullptr;
  PriceBook* prices = nullptr;
  UIManager* ui = nullptr;
  PricePanel* panel = nullptr;
  IntentButton* priceButton = nullptr;
  Collider* signBoard = nullptr;
};

}  // namespace cs::test
