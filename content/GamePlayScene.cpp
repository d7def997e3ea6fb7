// The game scene: the controller, the player's camera, the HUD and the objects the controller's
// start-up and frame steps touch.
#include "content/AdServices.h"
#include "content/Art.h"
#include "content/CatalogData.h"
#include "content/HudAimButtons.h"
#include "content/HudBuilder.h"
#include "content/HudCheckout.h"
#include "content/HudDayEnd.h"
#include "content/HudDeliveries.h"
#include "content/HudDeveloper.h"
#include "content/HudDialogs.h"
#include "content/HudFurniture.h"
#include "content/HudHiring.h"
#include "content/HudIcons.h"
#include "content/HudPalette.h"
#include "content/HudPause.h"
#include "content/HudPricePanel.h"
#include "content/HudProgress.h"
#include "content/HudSettings.h"
#include "content/HudStorePanel.h"
#include "content/LicenceData.h"
#include "content/ProductLooks.h"
#include "content/Scenes.h"
#include "content/StartupScene.h"
#include "content/StoreCashiers.h"
#include "content/StoreContent.h"
#include "content/StoreCustomers.h"
#include "content/StoreLayout.h"
#include "content/StoreScene.h"
#include "content/TutorialScene.h"
#include "core/NotBuilt.h"
#include "core/SoundManager.h"
#include "floor/FirstPersonLook.h"
#include "floor/FirstPersonMovement.h"
#include "floor/FreeOffers.h"
#include "floor/LookComfort.h"
#include "floor/PauseMenu.h"
#include "floor/PlayerInteract.h"
#include "floor/UI_Drag_New.h"
#include "floor/Zoom.h"
#include "game/GameManager.h"
#include "hud/BannerClearance.h"
#include "hud/PopupQueue.h"
#include "hud/UIManager.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LookSurface.h"

namespace cs::content {

namespace {

const Color kPanel = palette::kPanel;
const Color kButton = palette::kButton;

// A white disc (or a ring of that thickness) for round HUD pieces; tinted by the image colour.
std::shared_ptr<const Sprite> RoundSprite(const std::string& name, int size, float ring) {
  // A `ring` of 0 gives a solid disc; above 0 the disc is filled at 35% opacity and outlined in
  // solid white. The radius stops 2 pixels short of the edge, and the outline is drawn half its
  // thickness inside it: size 256 with ring 10 gives a disc of radius 126 and a stroke along
  // radius 121. The painter captures its numbers by value, so it does not depend on this call's
  // locals.
  return SpriteAtlas::Shared().Add(name, size, size, [size, ring](SpriteCanvas& c) {
    float r = static_cast<float>(size) / 2 - 2;
    Vector2 centre{static_cast<float>(size) / 2, static_cast<float>(size) / 2};
    c.Clear();
    c.FillCircle(centre, r, Color(1, 1, 1, ring > 0 ? 0.35f : 1));
    if (ring > 0) c.StrokeCircle(centre, r - ring / 2, ring, Color::white());
  });
}

// Every panel stays inside the screen's safe area (clear of a notch), refitted each frame; the
// HUD's widgets are its children.
// While the banner shows, the area starts above it.
SafeArea& BuildSafeArea(GameObject& canvas) {
  auto& safeArea = MakeWidget("HUD", canvas.transform(), {{0, 0}, {1, 1}, {}, {}});
  auto& area = safeArea.AddComponent<SafeArea>();
  auto& clearance = safeArea.AddComponent<BannerClearance>();
  clearance.area = Ref<SafeArea>(area);
  clearance.banner = AdBannerStrip();
  return area;
}

// The look surface covers the screen behind every other widget.
LookSurface& BuildLookSurface(SafeArea& area, GameObject& canvas, PlayerInteract& player,
                              FirstPersonLook& look) {
  Transform& root = area.transform();
  auto& surface = MakeImage("uidrag", root, {{0, 0}, {1, 1}, {}, {}}, Color::clear());
  auto& lookSurface = surface.gameObject().AddComponent<LookSurface>();
  auto& drag = surface.gameObject().AddComponent<UI_Drag_New>();
  drag.FPL = Ref<FirstPersonLook>(look);
  // The look settings go on before the bridge, so a change is felt in the frame it was made.
  auto& comfort = surface.gameObject().AddComponent<LookComfort>();
  comfort.surface = Ref<LookSurface>(lookSurface);
  comfort.drag = Ref<UI_Drag_New>(drag);
  comfort.zoom = Ref<Zoom>(look.GetComponent<Zoom>());
  comfort.hud = Ref<Canvas>(canvas.GetComponent<Canvas>());
  comfort.hudArea = Ref<SafeArea>(area);
  auto& bridge = surface.gameObject().AddComponent<LookBridge>();
  bridge.surface = Ref<LookSurface>(lookSurface);
  bridge.drag = Ref<UI_Drag_New>(drag);
  player.uidrag = Ref<GameObject>(surface.gameObject());
  return lookSurface;
}

// Double speed first, built with the progress widgets, and the day-end button beside it, built
// with the day's summary. The menu and the level panel get their buttons when they are built: a
// button that does nothing is not shown.
constexpr float kDoubleSpeedX = 95, kDayEndX = 270, kSettingsX = 430, kPauseX = 565;

// The top bar, with the day and the clock at its right end.
Transform& BuildTopBar(Transform& root, StoreClock& clock) {
  auto& topBar = MakeWidget("upperButtons", root, {{0, 1}, {1, 1}, {0, -60}, {0, 120}});
  auto& day = MakeImage("dayPanel", topBar.transform(),
                        {{1, 0.5f}, {1, 0.5f}, {-120, 0}, {200, 90}}, kPanel);
  clock.dayCounter =
      Ref<Text>(MakeText("dayCounter", day.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 40));
  auto& clockPanel = MakeImage("clockPanel", topBar.transform(),
                               {{1, 0.5f}, {1, 0.5f}, {-335, 0}, {200, 90}}, kPanel);
  clock.clock =
      Ref<Text>(MakeText("clock", clockPanel.transform(), {{0, 0}, {1, 1}, {}, {}}, "07:00", 44));
  return topBar.transform();
}

// The information bar under the top bar and the countdown to an advertisement, both hidden.
void BuildMessages(Transform& root, UIManager& ui, AdvertisementPacing& ads) {
  auto& information =
      MakeImage("information", root, {{0.5f, 1}, {0.5f, 1}, {0, -180}, {1100, 80}}, kPanel);
  ui.information = Ref<GameObject>(information.gameObject());
  ui.informationText = Ref<Text>(
      MakeText("informationText", information.transform(), {{0, 0}, {1, 1}, {}, {-40, 0}}, "", 30));
  information.gameObject().SetActive(false);

  auto& counter =
      MakeImage("adsCounter", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {420, 110}}, kPanel);
  ads.adsCounter = Ref<GameObject>(counter.gameObject());
  ads.adsCounterText =
      Ref<Text>(MakeText("adsCounterText", counter.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 48));
  counter.gameObject().SetActive(false);
}

// Where a product belongs when it is offered to the wrong kind of shelf; a tap closes it.
void BuildShelfNotices(Transform& root, UIManager& ui) {
  auto notice = [&](const char* name, const char* text) -> GameObject& {
    auto& panel =
        MakeButton(name, root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 200}}, "", kPanel);
    MakeText(std::string(name) + "Message", panel.transform(), {{0, 0}, {1, 1}, {}, {-40, -20}},
             text, 40);
    GameObject& go = panel.gameObject();
    panel.onClick += [&go] { go.SetActive(false); };
    go.SetActive(false);
    return go;
  };
  ui.rackPanel = Ref<GameObject>(notice("rackPanel", "Clothes go on the clothing shelf of a rack"));
  ui.fridgePanel = Ref<GameObject>(
      notice("fridgePanel",
             "Put food and household goods on racks and fridges, not on the clothing shelf"));
}

// The joystick on the left thumb's side, and the guided run's hint to drag the view.
void BuildThumbControls(Transform& root, UIManager& ui, TutorialGuide& tutorial) {
  auto& joystickArea = MakeWidget("m_JoyStickArea", root, {{0, 0}, {0.35f, 0.55f}, {}, {}, {0, 0}});
  tutorial.m_JoyStickArea = Ref<RectTransform>(joystickArea.GetComponent<RectTransform>());
  auto& joystick =
      MakeImage("_joyStick", joystickArea.transform(), {{0, 0}, {1, 1}, {}, {}}, Color::clear());
  auto& base =
      MakeImage("joystickBase", joystick.transform(), {{0, 0}, {0, 0}, {260, 260}, {300, 300}},
                Color::FromBytes(255, 255, 255, 70));
  auto& knob =
      MakeImage("joystickKnob", base.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {130, 130}},
                Color::FromBytes(255, 255, 255, 150));
  base.raycastTarget = knob.raycastTarget = false;
  base.sprite = RoundSprite("joystickRing", 256, 10);
  knob.sprite = RoundSprite("joystickDot", 128, 0);
  auto& stick = joystick.gameObject().AddComponent<Joystick>();
  stick.background = Ref<RectTransform>(base.GetComponent<RectTransform>());
  stick.handle = Ref<RectTransform>(knob.GetComponent<RectTransform>());
  ui._joyStick = Ref<GameObject>(joystick.gameObject());

  auto& hint =
      MakeImage("draggingRightLeft", root, {{0.7f, 0.45f}, {0.7f, 0.45f}, {}, {420, 140}}, kPanel);
  MakeText("draggingRightLeftText", hint.transform(), {{0, 0}, {1, 1}, {}, {}},
           "Drag to look around", 34);
  tutorial.draggingRightLeft = Ref<GameObject>(hint.gameObject());
}

// The panels each feature opens, over the buttons; the pause menu is given back.
PauseMenu& BuildPanels(Transform& root, Transform& topBar, UIManager& ui, GameManager& gm,
                       PlayerInteract& player, IntentButton& priceButton) {
  BuildPricePanel(gm, root, priceButton);
  BuildProgressHud(root, topBar, kDoubleSpeedX, ui, gm);
  BuildDayEndHud(root, topBar, kDayEndX, ui, gm);
  BuildDeliveriesHud(root, gm);
  BuildFurnitureHud(root, ui, *gm.placement);
  BuildStorePanel(root, ui, gm);
  BuildCheckoutHud(root, ui, gm);
  player.storePanel = gm.store->storePanel;
  BuildAdvertisementHud(root);
  BuildHiringHud(root, ui, gm);
  BuildDeveloperHud(root);
  BuildTutorialObjects(gm, ui, root);
  auto& pause = BuildPauseHud(root, topBar, kPauseX, ui);
  // Last, so that its panel opens over everything, the opening picture and the pause included.
  BuildSettingsHud(root, topBar, kSettingsX, ui, gm);
  GiveEscapeTheCloseButtons(pause, root);
  // Icons, labels, faces and the guided run's arrows, from one table keyed by name.
  DressTheHud(root);
  return pause;
}

// The free-offer notices wait their turn, and for every panel to close.
void QueueTheNotices(Transform& root, UIManager& ui, GameManager& gm, PauseMenu& pause) {
  auto& manners = root.gameObject().AddComponent<PopupQueue>();
  manners.popups = {gm.offers->notificationPopUp, gm.offers->furNotificationPopUp};
  manners.panels = {ui.settingsPanel,
                    pause.panel,
                    gm.store->storePanel,
                    gm.pricing->pricePanel,
                    gm.dayEnd->dayEndPanel,
                    gm.checkoutDesk->hud.changePanel,
                    gm.checkoutDesk->hud.cardPanel};
  if (GameObject* dot = FindBelow(root, "characterCrosshair"))
    manners.crosshair = Ref<GameObject>(*dot);
}

void BuildHud(GameManager& gm, PlayerInteract& player, FirstPersonLook& look) {
  auto& canvas = MakeCanvas("HUDCanvas", {1920, 1080});
  SafeArea& area = BuildSafeArea(canvas);
  Transform& root = area.transform();
  auto& ui = canvas.AddComponent<UIManager>();
  LookSurface& lookSurface = BuildLookSurface(area, canvas, player, look);
  Transform& topBar = BuildTopBar(root, *gm.storeClock);
  BuildMessages(root, ui, *gm.ads);
  IntentButton& price = BuildAimButtons(root, canvas, ui, player);
  BuildShelfNotices(root, ui);
  // Under the top bar's right end, above the buttons that follow the aim.
  ui.storeBasketButton =
      Ref<GameObject>(MakeButton("storeBasketButton", root,
                                 {{1, 1}, {1, 1}, {-110, -225}, {160, 160}}, "Store", kButton)
                          .gameObject());
  BuildThumbControls(root, ui, *gm.tutorial);
  PauseMenu& pause = BuildPanels(root, topBar, ui, gm, player, price);
  QueueTheNotices(root, ui, gm, pause);
  pause.look = Ref<LookSurface>(lookSurface);
  pause.placement = gm.placement;
}

// Builds the body with the camera as its child and hands back two things: the interaction
// component as the result and the camera's look component through `look`, which BuildHud needs.
// Turning the body turns the camera, the carrying point and the reach sphere with it.
PlayerInteract& BuildPlayer(FirstPersonLook*& look) {
  const StoreLayout& s = GameStoreLayout();
  auto& body = GameObject::Create("Player");
  body.SetTag("Player");
  body.SetLayer(kPlayerLayer);
  body.transform().SetPosition(s.player.position);
  body.transform().SetEulerAngles({0, s.player.yaw, 0});
  auto& rigid = body.AddComponent<Rigidbody>();
  rigid.mass = 70;
  // Without this, collisions could tip the capsule over, and the camera with it.
  rigid.freezeRotation = true;
  // Radius 0.35 and height 1.8 along the y axis. The centre at 0.9, half the height, puts the
  // capsule's bottom at the body's origin, so the layout's player position is where the feet
  // stand.
  body.AddComponent<CapsuleCollider>(0.35f, 1.8f, 1, Vector3{0, 0.9f, 0});
  body.AddComponent<FirstPersonMovement>();
  auto& player = body.AddComponent<PlayerInteract>();
  // The field takes a mask, not a layer number: the shift sets the one bit of that layer, as layer
  // 3 would become 8.
  player.targetLayer = 1 << kInteractLayer;

  auto& eye = GameObject::Create("Main Camera", &body.transform());
  eye.SetTag("MainCamera");
  // Eye height above the feet, 0.2 below the top of the capsule.
  eye.transform().SetLocalPosition({0, 1.6f, 0});
  auto& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 60;
  look = &eye.AddComponent<FirstPersonLook>();
  eye.AddComponent<Zoom>();
  player.cam = Ref<Camera>(camera);
  // A child of the camera, so a carried object follows the view up and down as well as sideways.
  // With a level view it sits 1.15 above the floor (1.6 - 0.45) and 0.85 ahead.
  player.placeHolder =
      Ref<Transform>(GameObject::Create("placeHolder", &eye.transform()).transform());
  player.placeHolder->SetLocalPosition({0, -0.45f, 0.85f});

  auto& reach = GameObject::Create("outlineCollider", &body.transform());
  reach.SetLayer(kPlayerLayer);
  auto& sphere = reach.AddComponent<SphereCollider>(2.2f, Vector3{0, 1, 0});
  // A trigger reports overlaps without pushing, so the sphere of radius 2.2 around the player does
  // not shove shelves or people aside.
  sphere.isTrigger = true;
  player.outlineCollider = Ref<Collider>(sphere);
  return player;
}

// Fills the manager's sound fields by name from the shared library. The names must match the
// library's; button clicks and panel opening share "click", while the customers' voices come as a
// set of their own.
void FillSoundTable(SoundManager& t) {
  const SoundLibrary& lib = SoundLibrary::Shared();
  t.addButtonClickSound = lib.Get("click");
  t.boxPickSound = lib.Get("boxPick");
  t.throwSound = lib.Get("throw");
  t.placingSound = lib.Get("placing");
  t.deleteSound = lib.Get("delete");
  t.panelOpeningSound = lib.Get("click");
  t.buyClickSound = lib.Get("buy");
  t.currencySound = lib.Get("cashNotes");
  t.coinsSound = lib.Get("coins");
  t.tappingSound = lib.Get("tapping");
  t.itemScanSound = lib.Get("itemScan");
  t.doorSound = lib.Get("doorChime");
  t.shopOpenSound = lib.Get("shopOpen");
  t.orderArrivalSound = lib.Get("orderArrival");
  t.levelCompleteSound = lib.Get("levelComplete");
  t.angrySound = lib.Get("angry");
  t.approvalSound = lib.Get("approval");
  t.disapprovalSound = lib.Get("disapproval");
  t.customerInSound = lib.Get("shopBell");
  t.userVoice = lib.customerVoices();
}

}  // namespace

void BuildGamePlayScene() {
  auto& controller = GameObject::Create("GameManager");
  GameManager& gm = GameManager::Install(controller);
  FillSoundTable(*gm.sounds);

  gm.deliveries->boxPrefab = Templates::Find(kBoxTemplate);
  gm.prices->UseCatalog(GameCatalog());

  FirstPersonLook* look = nullptr;
  PlayerInteract& player = BuildPlayer(look);
  auto& things = GameObject::Create("tutorialDisablingThings");
  gm.tutorial->tutorialDisablingThings = Ref<GameObject>(things);
  auto& snow = GameObject::Create("snowParticles");

  BuildStore(gm, &snow);
  // The free box draws from the catalog's first rows (three more per licence); the free
  // furniture takes turns through the first four pieces the computer sells, as many as the
  // highest level's turns reach.
  gm.offers->randomlyInstantiatingProducts = gm.prices->product;
  for (const FurnitureOffer& f : GameLicences().furniture) {
    if (gm.offers->randomFurniture.size() == size_t{FreeOffers::kMostFurnitureTurns}) break;
    gm.offers->randomFurniture.push_back(Templates::Find(f.name));
  }
  BuildCashiers(gm);
  BuildCustomers(gm);
  BuildHud(gm, player, *look);
}

void RegisterScenes() {
  RegisterStartupScene();
  InstallProductLooks();
  InstallProductIcons(GameCatalog());
  RegisterCatalogTemplates(GameCatalog());
  RegisterBoxTemplate();
  RegisterFurnitureTemplates();
  // A launch starts at the first scene: the splash, which goes on to the menu or the store.
  SceneManager::Register("Splash", BuildSplashScene);
  SceneManager::Register("MainMenu", BuildMainMenuScene);
  SceneManager::Register("GamePlay", BuildGamePlayScene);
}

}  // namespace cs::content
