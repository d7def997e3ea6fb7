/*
 * Sets up the advertisement facade and the widgets it needs. BuildAdFacade creates the facade
 * alone; BuildAdvertisementHud builds on it, adding the dialog and rating prompt templates, the
 * parents for them, and the full-screen video panel. The two dialogs are given as a name and a
 * function that makes them, so none is created during the build, while the video panel is made at
 * once and hidden. Its close button reports to the ad network.
 */
#include "content/HudDialogs.h"
#include "content/HudPalette.h"

#include <string>

#include "content/AdServices.h"
#include "content/HudBuilder.h"
#include "services/AdController.h"
#include "services/MyAdsFunctions.h"

namespace cs::content {

namespace {

const Color kDialog = Color::FromBytes(30, 42, 56);
const Color kTitle = palette::kButton;
const Color kVideo = Color::FromBytes(12, 14, 20, 250);

// A message box in the middle of the screen. It takes no clicks, so the look surface and the
// buttons under it keep working while it is up.
GameObject& Dialog(const std::string& name, const char* title, const char* message) {
  // Created without a parent and centred by its anchors; the facade is given the HUD as
  // dialogParent separately.
  auto& box = GameObject::Create(name);
  box.SetLayer(5);
  auto& rect = box.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.sizeDelta = {1000, 300};
  auto& panel = box.AddComponent<Image>();
  panel.color = kDialog;
  panel.raycastTarget = false;
  // The title takes the upper 40 percent of the box and the message the lower 60, so the two texts
  // share the 0.6 boundary.
  MakeText(name + "Title", box.transform(), {{0, 0.6f}, {1, 1}, {}, {-60, 0}}, title, 48, kTitle);
  MakeText(name + "Message", box.transform(), {{0, 0}, {1, 0.6f}, {}, {-60, -20}}, message, 36);
  return box;
}

}  // namespace

MyAdsFunctions& BuildAdFacade() {
  // The services come first, because BuildAdvertisementHud dereferences AdController::instance
  // right after this function returns.
  EnsureAdServices();
  return GameObject::Create("MyAdsFunctions").AddComponent<MyAdsFunctions>();
}

void BuildAdvertisementHud(Transform& hud) {
  MyAdsFunctions& ads = BuildAdFacade();
  AdController& controller = *AdController::instance;
  ads.dialogParent = Ref<Transform>(hud);
  ads.rewardedAdNotAvailable = {"rewardedAdNotAvailable", []() -> GameObject& {
                                  return Dialog("rewardedAdNotAvailable", "No video right now",
                                                "There is no video to watch at the moment. "
                                                "Please try again in a little while.");
                                }};
  ads.starRatePrompt = StarRatePromptTemplate();
  ads.waitingRatePrompt = WaitingRatePromptTemplate();
  // The prompt layer can be null, in which case promptParent is left untouched.
  if (Transform* prompts = PromptLayer()) ads.promptParent = Ref<Transform>(*prompts);
  ads.internetNotAvailable = {"internetNotAvailable", []() -> GameObject& {
                                return Dialog("internetNotAvailable", "No internet connection",
                                              "Videos need the internet. Check your connection "
                                              "and try again.");
                              }};

  // The video stand-in covers the whole screen and takes every click but its close button.
  auto& video = MakeImage("rewardedVideo", hud, {{0, 0}, {1, 1}, {}, {}}, kVideo);
  MakeText("rewardedVideoTitle", video.transform(), {{0, 0.5f}, {1, 0.7f}, {}, {}}, "Advertisement",
           72, kTitle);
  MakeText("rewardedVideoMessage", video.transform(), {{0, 0.35f}, {1, 0.5f}, {}, {}},
           "Your reward comes when the video ends. Closing it now gives no reward.", 36);
  auto& close = MakeButton("rewardedVideoClose", video.transform(),
                           {{1, 1}, {1, 1}, {-110, -90}, {160, 100}}, "Close", kTitle);
  // Copied into a local Ref so that the handler can capture it by value and test at each click
  // whether the network still exists.
  Ref<LocalAdNetwork> network = controller.network;
  // The click hides nothing itself; it only tells the network that the video was closed.
  close.onClick += [network] {
    if (network) network->CloseVideo();
  };
  video.gameObject().SetActive(false);
  // Gives the network the panel it shows during a video. With no network the panel simply stays
  // hidden.
  if (network) network->videoPlaceholder = Ref<GameObject>(video.gameObject());
}

}  // namespace cs::content
