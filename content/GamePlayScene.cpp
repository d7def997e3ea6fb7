// The game scene: the controller, the player's camera, the HUD and the objects the controller's
// start-up and frame steps touch.
#include "content/HudBuilder.h"
#include "content/Scenes.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "customers/StandingCashier.h"
#include "floor/PlayerInteract.h"
#include "hud/UIManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"

namespace cs::content {

namespace {

const Color kPanel = Color::FromBytes(30, 42, 56, 220);
const Color kButton = Color::FromBytes(250, 208, 80);
const Color kBadge = Color::FromBytes(220, 70, 60);

GameObject& MakeOfferPlace(const std::string& name, Vector3 at) {
  auto& place = GameObject::Create(name);
  place.transform().SetPosition(at);
  auto& marker = GameObject::Create(name + "Marker", &place.transform());
  marker.SetActive(false);
  return place;
}

void BuildHud(GameManager& gm) {
  auto& canvas = MakeCanvas("HUD", {1920, 1080});
  Transform& root = canvas.transform();
  auto& ui = canvas.AddComponent<UIManager>();

  auto& topBar = MakeWidget("upperButtons", root, {{0, 1}, {1, 1}, {0, -60}, {0, 120}});
  const char* tops[] = {"settingsButton", "doubleSpeedButton", "levelButton", "endDayButton"};
  for (int i = 0; i < 4; ++i) {
    auto& b = MakeButton(
        tops[i], topBar.transform(),
        {{0, 0.5f}, {0, 0.5f}, {120.f + 200.f * static_cast<float>(i), 0}, {180, 90}}, "", kButton);
    gm.upperButtons.emplace_back(b);
  }

  auto& information =
      MakeImage("information", root, {{0.5f, 1}, {0.5f, 1}, {0, -180}, {1100, 80}}, kPanel);
  ui.information = Ref<GameObject>(information.gameObject());
  ui.informationText = Ref<Text>(
      MakeText("informationText", information.transform(), {{0, 0}, {1, 1}, {}, {-40, 0}}, "", 36));
  information.gameObject().SetActive(false);

  auto& counter =
      MakeImage("adsCounter", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {420, 110}}, kPanel);
  gm.adsCounter = Ref<GameObject>(counter.gameObject());
  gm.adsCounterText =
      Ref<Text>(MakeText("adsCounterText", counter.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 48));
  counter.gameObject().SetActive(false);

  auto& basket = MakeButton("storeBasketButton", root,
                            {{1, 0.5f}, {1, 0.5f}, {-110, 120}, {160, 160}}, "Store", kButton);
  gm.storeBasketButton = Ref<GameObject>(basket.gameObject());

  auto& joystickArea = MakeWidget("m_JoyStickArea", root, {{0, 0}, {0.35f, 0.55f}, {}, {}, {0, 0}});
  gm.m_JoyStickArea = Ref<RectTransform>(joystickArea.GetComponent<RectTransform>());
  auto& joystick =
      MakeImage("_joyStick", joystickArea.transform(), {{0, 0}, {0, 0}, {260, 260}, {300, 300}},
                Color::FromBytes(255, 255, 255, 90));
  ui._joyStick = Ref<GameObject>(joystick.gameObject());

  auto& hint =
      MakeImage("draggingRightLeft", root, {{0.7f, 0.45f}, {0.7f, 0.45f}, {}, {420, 140}}, kPanel);
  MakeText("draggingRightLeftText", hint.transform(), {{0, 0}, {1, 1}, {}, {}},
           "Drag to look around", 34);
  gm.draggingRightLeft = Ref<GameObject>(hint.gameObject());

  auto& tutorialBox = MakeWidget("tutorialBox", root, {{0, 0}, {1, 1}, {}, {}});
  gm.tutorialBox = Ref<GameObject>(tutorialBox);
  auto& video = MakeImage("videoPlayer", root, {{0, 0}, {1, 1}, {}, {}}, Color::black());
  video.gameObject().SetActive(false);
  gm.videoPlayer = Ref<GameObject>(video.gameObject());
}

void BuildCashier(GameManager& gm) {
  auto& standing = GameObject::Create("cashierStanding");
  standing.transform().SetPosition({2, 0, 4});
  auto& cashier = standing.AddComponent<StandingCashier>();
  auto& badge = MakeCanvas("cashierBadge", {400, 100});
  badge.transform().SetParent(&standing.transform(), false);
  cashier.timeText =
      Ref<Text>(MakeText("timeText", badge.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 40, kBadge));
  standing.SetActive(false);
  gm.cashierStanding = Ref<GameObject>(standing);
}

}  // namespace

void BuildGamePlayScene() {
  auto& controller = GameObject::Create("GameManager");
  auto& sounds = controller.AddComponent<SoundManager>();
  auto& audio = controller.AddComponent<AudioSource>();
  auto& gm = controller.AddComponent<GameManager>();
  gm.soundManager = Ref<SoundManager>(sounds);
  gm.audioSource = Ref<AudioSource>(audio);

  auto& playerObject = GameObject::Create("Player");
  playerObject.transform().SetPosition({0, 0, -6});
  playerObject.SetTag("Player");
  playerObject.AddComponent<PlayerInteract>();
  auto& eye = GameObject::Create("Main Camera", &playerObject.transform());
  eye.SetTag("MainCamera");
  eye.transform().SetLocalPosition({0, 1.6f, 0});
  eye.AddComponent<Camera>();

  auto& things = GameObject::Create("tutorialDisablingThings");
  gm.tutorialDisablingThings = Ref<GameObject>(things);
  auto& expansion = GameObject::Create("Expansion");
  for (int i = 0; i < 2; ++i) {
    auto& barricade =
        GameObject::Create("Barricade" + std::to_string(i + 1), &expansion.transform());
    barricade.transform().SetLocalPosition({6.f + 2.f * static_cast<float>(i), 0, 2});
    gm.thingsToDisable.emplace_back(barricade);
  }
  gm.randomlyInstantiatedPosition =
      Ref<Transform>(MakeOfferPlace("randomlyInstantiatedPosition", {-3, 0, -4}).transform());
  gm.deliveryPosOnAd = Ref<Transform>(MakeOfferPlace("deliveryPosOnAd", {3, 0, -4}).transform());

  BuildCashier(gm);
  BuildHud(gm);
}

void RegisterScenes() {
  SceneManager::Register("GamePlay", BuildGamePlayScene);
}

}  // namespace cs::content
