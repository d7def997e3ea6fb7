/*
 * Makes the shared advertisement, analytics and review objects and builds the interface they use:
 * the overlay, two rating prompts and a review sheet. EnsureAdServices is the entry point; it
 * makes the controllers first, then the overlay for the controller's network, and last looks up
 * the prompt layer inside that overlay. Button handlers hold a Ref to their component and test it
 * at the click, so a click after the component is gone does nothing. Prompts are handed out as
 * templates, each a name with a builder function.
 */
#include "content/AdServices.h"

#include <string>

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "content/MenuArt.h"
#include "services/AdController.h"
#include "services/AppOpenAdManager.h"
#include "services/GeoLocation.h"
#include "services/InappReviewManager.h"
#include "services/RatePrompts.h"
#include "services/SecondAdNetwork.h"
#include "services/TarnAnalysisManager.h"
#include "services/TarnSessionAnalyticsManager.h"

namespace cs::content {

namespace {

// Nearly opaque: the store shows faintly through, as the game it interrupts.
const Color kPlaceholder = Color::FromBytes(18, 22, 34, 225);
const Color kStrip = Color::FromBytes(240, 240, 235, 255);
const Color kStripText = Color::FromBytes(40, 40, 50);
const Color kStarOff = Color::FromBytes(90, 90, 100);
const Color kStarOn = palette::kButton;

// Above every scene's HUD, and kept across scenes with the network that draws on it.
void BuildOverlay(LocalAdNetwork& network) {
  auto& canvas = MakeCanvas("AdOverlay", {1920, 1080});
  canvas.dontDestroyOnLoad = true;
  canvas.GetComponent<Canvas>()->sortingOrder = 100;
  Transform& root = canvas.transform();
  // Must stay the first child: PromptLayer finds it as child 0, and siblings made later draw over
  // it, which keeps the placeholder above the prompts.
  MakeWidget("adPrompts", root, {{0, 0}, {1, 1}, {}, {}});

  auto& full = MakeImage("adPlaceholder", root, {{0, 0}, {1, 1}, {}, {}}, kPlaceholder);
  network.fullScreenPlaceholder = Ref<GameObject>(full.gameObject());
  network.placeholderKind =
      Ref<Text>(MakeText("adPlaceholderKind", full.transform(), {{0, 0.55f}, {1, 0.75f}, {}, {}},
                         "", 72, palette::kButton));
  MakeText("adPlaceholderNote", full.transform(), {{0, 0.42f}, {1, 0.55f}, {}, {}},
           "A stand-in for a real advertisement", 36);
  network.placeholderCountdown = Ref<Text>(MakeText("adPlaceholderCountdown", full.transform(),
                                                    {{0, 0.3f}, {1, 0.42f}, {}, {}}, "", 40));
  auto& close = MakeButton("adPlaceholderClose", full.transform(),
                           {{1, 1}, {1, 1}, {-110, -90}, {160, 100}}, "Close", palette::kButton);
  Ref<LocalAdNetwork> ref(network);
  close.onClick += [ref] {
    if (ref) ref->CloseFullScreen();
  };
  network.placeholderClose = Ref<GameObject>(close.gameObject());
  // Hidden at first, but the network's Ref to it stays set, and EnsureAdServices and PromptLayer
  // test that Ref to learn whether the overlay exists.
  full.gameObject().SetActive(false);

  // The banner goes at the bottom centre, a standard banner's shape scaled to the screen.
  auto& strip = MakeImage("adBanner", root, {{0.5f, 0}, {0.5f, 0}, {0, 55}, {728, 90}}, kStrip);
  // With raycasts off, the strip's image does not catch presses meant for HUD controls beneath it.
  strip.raycastTarget = false;
  network.bannerText = Ref<Text>(
      MakeText("adBannerText", strip.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 30, kStripText));
  network.bannerStrip = Ref<GameObject>(strip.gameObject());
  strip.gameObject().SetActive(false);
}

GameObject& PromptPanel(const std::string& name, Vector2 size) {
  auto& box = GameObject::Create(name);
  box.SetLayer(5);
  auto& rect = box.AddComponent<RectTransform>();
  // With both anchors at one point, sizeDelta is the panel's whole size and not a margin around
  // its parent: {800, 400} gives a box 800 wide and 400 high.
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.sizeDelta = size;
  box.AddComponent<Image>().color = Color::FromBytes(30, 42, 56);
  return box;
}

// Declared early because EnsureAdServices needs it before the definition further down; both
// unnamed namespace blocks are the same namespace within this source file.
GameObject& BuildReviewSheet();

}  // namespace

Ref<GameObject> AdBannerStrip() {
  if (!AdController::instance || !AdController::instance->network) return {};
  return AdController::instance->network->bannerStrip;
}

void EnsureAdServices() {
  // All three are tested, so a partly made set is completed and not skipped. The component and
  // overlay steps below test again before adding, which keeps a second pass from duplicating them.
  if (AdController::instance && AdController::instance->secondNetwork &&
      AppOpenAdLauncher::instance)
    return;
  AdController& controller = AdController::Ensure();
  SecondAdNetwork::Ensure();
  AppOpenAdLauncher::Ensure();
  if (!controller.GetComponent<GeoLocation>()) controller.gameObject().AddComponent<GeoLocation>();
  TarnAnalysisManager& hub = TarnAnalysisManager::Ensure();
  if (!hub.GetComponent<TarnSessionAnalyticsManager>())
    hub.gameObject().AddComponent<TarnSessionAnalyticsManager>();
  // Has to come before the PromptLayer call below, which returns null until the placeholder
  // exists; the review sheet would then get no parent here.
  if (!controller.network->fullScreenPlaceholder) BuildOverlay(*controller.network);
  auto* review = controller.GetComponent<InappReviewManager>();
  if (!review) review = &controller.gameObject().AddComponent<InappReviewManager>();
  review->reviewSheet = {"reviewSheet", BuildReviewSheet};
  if (Transform* prompts = PromptLayer()) review->sheetParent = Ref<Transform>(*prompts);
}

Transform* PromptLayer() {
  LocalAdNetwork* network =
      AdController::instance ? AdController::instance->network.get() : nullptr;
  if (!network || !network->fullScreenPlaceholder) return nullptr;
  // The network holds no Ref to the overlay root, so it is reached as the placeholder's parent.
  // Moving the placeholder under another object would break this lookup.
  Transform* overlay = network->fullScreenPlaceholder->transform().parent();
  return overlay && overlay->childCount() > 0 ? &overlay->GetChild(0) : nullptr;
}

static GameObject& BuildStarPrompt() {
  auto& box = PromptPanel("NativeAndroidRateDialogMenu", {1000, 560});
  auto& prompt = box.AddComponent<NativeAndroidRateDialogListener>();
  prompt.activeStar = kStarOn;
  prompt.passiveStar = kStarOff;
  prompt.title =
      Ref<Text>(MakeText("title", box.transform(), {{0, 0.75f}, {1, 1}, {}, {}}, "", 48, kStarOn));
  Ref<NativeAndroidRateDialogListener> self(prompt);
  // Star centres stand 150 apart around the middle: i = 0 lands at -300, i = 2 at 0 and i = 4 at
  // 300. Stars 120 wide leave gaps of 30.
  for (int i = 0; i < 5; ++i) {
    auto& star =
        MakeButton(std::to_string(i), box.transform(),
                   {{0.5f, 0.55f}, {0.5f, 0.55f}, {(i - 2) * 150.f, 0}, {120, 120}}, "", kStarOff);
    star.GetComponent<Image>()->sprite = MenuIconSprite(MenuIcon::Star);  // a star, tinted lit
    // Pushed from left to right, so a star's index in the list equals the number in its button's
    // name, 0 to 4. StarTap is given the object, not the index.
    prompt.stars.push_back(Ref<Image>(*star.GetComponent<Image>()));
    Ref<GameObject> starObject(star.gameObject());
    star.onClick += [self, starObject] {
      if (self && starObject) self->StarTap(*starObject);
    };
  }
  auto& final = MakeText("finalPanel", box.transform(), {{0, 0.28f}, {1, 0.4f}, {}, {}},
                         "Thank you! Would you rate us in the store?", 34);
  prompt.finalPanel = Ref<GameObject>(final.gameObject());
  final.gameObject().SetActive(false);
  auto& rate = MakeButton("rateButton", box.transform(),
                          {{0.5f, 0}, {0.5f, 0}, {170, 80}, {280, 100}}, "Rate", palette::kGo);
  rate.onClick += [self] {
    if (self) self->Rate();
  };
  prompt.rateButton = Ref<Button>(rate);
  auto& later =
      MakeButton("exitButton", box.transform(), {{0.5f, 0}, {0.5f, 0}, {-170, 80}, {280, 100}},
                 "Later", palette::kButton);
  later.onClick += [self] {
    if (self) self->Later();
  };
  prompt.exitButton = Ref<Button>(later);
  return box;
}

static GameObject& BuildWaitingPrompt() {
  auto& box = PromptPanel("IOSRateMenu", {800, 400});
  auto& prompt = box.AddComponent<IOSRateMenuSupportManager>();
  // Both texts take the same rectangle, the upper half of the box, so a change to one layout
  // belongs in the other too.
  prompt.txt_Loading = Ref<Text>(
      MakeText("txt_Loading", box.transform(), {{0, 0.5f}, {1, 1}, {}, {}}, "Loading...", 44));
  prompt.txt_Ok = Ref<Text>(MakeText("txt_Ok", box.transform(), {{0, 0.5f}, {1, 1}, {}, {}},
                                     "Thank you for your time", 44));
  Ref<IOSRateMenuSupportManager> self(prompt);
  auto& ok = MakeButton("OkButton", box.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 90}, {280, 100}},
                        "OK", palette::kGo);
  ok.onClick += [self] {
    if (self) self->Ok();
  };
  return box;
}

namespace {

// Our stand-in for the store's review sheet: what a player reviewing the game would be asked.
GameObject& BuildReviewSheet() {
  auto& box = PromptPanel("reviewSheet", {900, 520});
  auto& sheet = box.AddComponent<LocalReviewSheet>();
  sheet.lit = kStarOn;
  sheet.unlit = kStarOff;
  MakeText("reviewThanks", box.transform(), {{0, 0.78f}, {1, 0.97f}, {}, {}},
           "Thank you for playing Corner Shop!", 44, kStarOn);
  MakeText("reviewAsk", box.transform(), {{0, 0.64f}, {1, 0.78f}, {}, {}},
           "How many stars would you give it?", 32);
  Ref<LocalReviewSheet> self(sheet);
  // Spacing is 130 here, so the centres run from -260 to 260 and neighbouring stars are 10 apart.
  for (int i = 0; i < 5; ++i) {
    auto& star =
        MakeButton("reviewStar" + std::to_string(i + 1), box.transform(),
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {(i - 2) * 130.f, 0}, {120, 120}}, "", kStarOff);
    star.GetComponent<Image>()->sprite = MenuIconSprite(MenuIcon::Star);
    sheet.stars.push_back(Ref<Image>(*star.GetComponent<Image>()));
    // The index is captured by value, giving each handler its own number. Star counts from 1: the
    // leftmost button sends 1 and the rightmost 5.
    star.onClick += [self, i] {
      if (self) self->Star(i + 1);
    };
  }
  auto& submit = MakeButton("reviewSubmit", box.transform(),
                            {{0.5f, 0}, {0.5f, 0}, {160, 80}, {260, 100}}, "Submit", palette::kGo);
  submit.onClick += [self] {
    if (self) self->Submit();
  };
  sheet.submit = Ref<Button>(submit);
  auto& later =
      MakeButton("reviewNotNow", box.transform(), {{0.5f, 0}, {0.5f, 0}, {-160, 80}, {260, 100}},
                 "Not now", palette::kButton);
  later.onClick += [self] {
    if (self) self->NotNow();
  };
  return box;
}

}  // namespace

Template StarRatePromptTemplate() {
  // Hands over the builder function, not a finished panel. The name repeats the one the builder
  // gives its box, so rename both together.
  return {"NativeAndroidRateDialogMenu", BuildStarPrompt};
}

Template WaitingRatePromptTemplate() {
  return {"IOSRateMenu", BuildWaitingPrompt};
}

}  // namespace cs::content
