#include "content/HudDeliveries.h"
#include "content/HudPalette.h"

#include "content/HudBuilder.h"
#include "content/HudIcons.h"
#include "floor/DeliveryQueue.h"
#include "game/GameManager.h"
#include "platform/scene/Templates.h"

namespace cs::content {

namespace {

// Serves as the widget's name and as the key for both Register and Find, so the three uses can't
// drift apart.
constexpr const char* kLineTemplate = "ProductWaitingSlider";
const Color kLine = palette::kPanel;
const Color kEnergy = Color::FromBytes(120, 200, 255);
const Color kVideo = palette::kButton;
const Color kHint = palette::kWarning;

// One line: the countdown, then its energy button (price on it) and the video button.
GameObject& BuildLine(Transform& holder, DeliveryQueue& queue) {
  auto& line = MakeWidget(kLineTemplate, holder, {{0, 1}, {0, 1}, {230, -65}, {460, 130}});
  auto& slider = line.AddComponent<ProductWaitingSlider>();
  MakeImage("lineBack", line.transform(), {{0, 0}, {1, 1}, {}, {}}, kLine);
  MakeText("deliveryCaption", line.transform(), {{0, 0.5f}, {0, 0.5f}, {80, 22}, {150, 40}},
           "Delivery", 26);
  slider.timeText = Ref<Text>(MakeText("timeText", line.transform(),
                                       {{0, 0.5f}, {0, 0.5f}, {80, -18}, {150, 50}}, "00:30", 38));
  auto& energy = MakeButton("InstantCalling", line.transform(),
                            {{0, 0.5f}, {0, 0.5f}, {240, 0}, {140, 120}}, "", kEnergy);
  BindIntent(energy, Ref<DeliveryQueue>(queue), &DeliveryQueue::InstantCalling);
  slider.energyText = Ref<Text>(MakeText("energyText", energy.transform(), {{0, 0}, {1, 1}, {}, {}},
                                         "2", 36, Color::black()));
  // Child 1 of the energy button: the guided run's pointer at it.
  auto& hint = MakeImage("energyHint", energy.transform(),
                         {{0.5f, 0}, {0.5f, 0}, {0, -40}, {50, 50}}, kHint);
  hint.transform().SetSiblingIndex(1);
  hint.gameObject().SetActive(false);
  slider.energyButton = Ref<GameObject>(energy.gameObject());
  auto& video = MakeButton("InstantCallingAds", line.transform(),
                           {{0, 0.5f}, {0, 0.5f}, {385, 0}, {130, 120}}, "Video", kVideo);
  BindIntent(video, Ref<DeliveryQueue>(queue), &DeliveryQueue::InstantCallingAds);
  GiveIcon(energy.gameObject());
  GiveIcon(video.gameObject());
  return line;
}

// A notice in the middle of the screen that the player closes.
// The two offers can come at once (both start with a normal run), so each has its own height.
Ref<GameObject> OfferPopup(const char* name, Transform& root, const char* message, float y) {
  // Two lines of text above the OK button, clear of it.
  auto& popup = MakeImage(name, root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {760, 260}}, kLine);
  MakeText(std::string(name) + "Text", popup.transform(), {{0, 0.5f}, {1, 1}, {}, {}}, message, 34);
  auto& close = MakeButton(std::string(name) + "Close", popup.transform(),
                           {{0.5f, 0}, {0.5f, 0}, {0, 70}, {220, 120}}, "OK", kVideo);
  GameObject* shown = &popup.gameObject();
  close.onClick += [shown] { shown->SetActive(false); };
  popup.gameObject().SetActive(false);
  return Ref<GameObject>(popup.gameObject());
}

}  // namespace

void BuildDeliveriesHud(Transform& root, GameManager& gm) {
  auto& holder =
      MakeWidget("rectWaitingProduct", root, {{0, 0.5f}, {0, 0.5f}, {260, 120}, {480, 120}});
  DeliveryQueue& queue = *gm.orders;
  queue.rectWaitingProduct = Ref<Transform>(holder.transform());
  Ref<Transform> at(holder.transform());
  Templates::Register(kLineTemplate,
                      [at, &queue]() -> GameObject& { return BuildLine(*at, queue); });
  queue.waitingProductForInstantiat = Templates::Find(kLineTemplate);
  gm.offers->notificationPopUp =
      OfferPopup("notificationPopUp", root, "A free box is on offer at the marked spot", 180);
  gm.offers->furNotificationPopUp =
      OfferPopup("furNotificationPopUp", root,
                 "A free piece of furniture is on offer at the marked spot", -60);
}

}  // namespace cs::content
