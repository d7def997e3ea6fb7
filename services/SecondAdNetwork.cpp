/*
 * Keeps one component on the advertisement controller's object and sends its banner work through
 * that controller's LocalAdNetwork. Initialise starts the StartUp coroutine, which sets
 * initialised and then runs the queued follow-ups. ShowBanner queues RequestBanner among them or,
 * after start-up, calls it directly. Once a load has succeeded, the banner is only switched on and
 * off; after a failed one, the next request loads again.
 */
#include "services/SecondAdNetwork.h"

#include <utility>

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "services/AdAnalysis.h"
#include "services/AdConstants.h"
#include "services/AdController.h"

namespace cs {

using Kind = LocalAdNetwork::Kind;

SecondAdNetwork& SecondAdNetwork::Ensure() {
  AdController& controller = AdController::Ensure();
  if (controller.secondNetwork) return *controller.secondNetwork;
  auto* found = controller.GetComponent<SecondAdNetwork>();
  SecondAdNetwork& second =
      found ? *found : controller.gameObject().AddComponent<SecondAdNetwork>();
  controller.secondNetwork = Ref<SecondAdNetwork>(second);
  return second;
}

void SecondAdNetwork::Awake() {
  AdController* controller = AdController::instance.get();
  if (!controller) return;
  if (controller->secondNetwork && controller->secondNetwork.get() != this) {
    Destroy(this);
    return;
  }
  controller->secondNetwork = Ref<SecondAdNetwork>(this);
}

LocalAdNetwork* SecondAdNetwork::Network() const {
  return AdController::instance ? AdController::instance->network.get() : nullptr;
}

void SecondAdNetwork::Initialise(std::function<void()> done) {
  if (done) WhenInitialised(std::move(done));
  if (initialised || initialising) return;
  initialising = true;
  StartCoroutine(StartUp());
}

Task SecondAdNetwork::StartUp() {
  // A wait in game time would not advance at time scale 0. The choice is made once, when the
  // coroutine starts.
  if (Time::timeScale() == 0)
    co_await WaitRealtime(kStartRealSecondsWhenPaused);
  else
    co_await Wait(kStartGameSeconds);
  initialising = false;
  initialised = true;
  if (LocalAdNetwork* network = Network()) network->Note("initialise second network");
  // The list is taken out before the loop, so a follow-up cannot change the vector being walked.
  // One that registers another finds initialised already true and has it run at once.
  auto followUps = std::exchange(followUps_, {});
  for (auto& followUp : followUps) followUp();
}

void SecondAdNetwork::WhenInitialised(std::function<void()> followUp) {
  if (initialised)
    followUp();
  else
    followUps_.push_back(std::move(followUp));
}

void SecondAdNetwork::ShowBanner() {
  if (!AdConstants::showBannerAd) return;
  if (!initialised) {
    // Asked for before the network has started: requested once it has.
    if (!std::exchange(bannerFollowUp_, true))
      WhenInitialised([this] {
        bannerFollowUp_ = false;
        RequestBanner();
      });
    return;
  }
  RequestBanner();
}

void SecondAdNetwork::RequestBanner() {
  LocalAdNetwork* network = Network();
  // The switch is tested again because it may have been turned off while the request waited for
  // start-up.
  if (!network || !AdConstants::showBannerAd) return;
  if (bannerViewExists) {
    network->SetBanner(Kind::banner, true);
    return;
  }
  if (bannerRequesting) return;
  bannerRequesting = true;
  network->Note(adaptiveBanner ? "request banner (adaptive, full width)" : "request banner");
  // The load may answer after this component is gone; the reference then tests false and the
  // callback leaves without touching it.
  Ref<SecondAdNetwork> self(this);
  network->Load(Kind::banner, [self](bool loaded, const std::string& error) {
    if (!self) return;
    self->bannerRequesting = false;
    LocalAdNetwork* network = self->Network();
    if (!loaded) {
      Debug::Log("Banner view failed to load: " + error);
      self->bannerViewExists = false;
      return;
    }
    AdAnalysis::Report("banner", "loaded");
    AdAnalysis::Report("banner", "shown");
    self->bannerViewExists = true;
    if (network) network->SetBanner(Kind::banner, true);
  });
}

void SecondAdNetwork::HideBanner() {
  if (LocalAdNetwork* network = Network()) network->SetBanner(Kind::banner, false);
}

}  // namespace cs
