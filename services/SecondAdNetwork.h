#pragma once
// The second advertisement network's controller and its initialisation manager: one per run,
// kept across scenes on the advertisement controller's object. It starts the network a second
// of game time after it is asked (two seconds of real time while the game's time stands still),
// then runs the follow-ups registered meanwhile (its banner request, the app-open load). Its
// banner is requested one request at a time.
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "services/LocalAdNetwork.h"

namespace cs {

class SecondAdNetwork : public Component {
 public:
  static constexpr double kStartGameSeconds = 1;
  static constexpr double kStartRealSecondsWhenPaused = 2;

  // The landscape adaptive banner of full width instead of the standard one.
  bool adaptiveBanner = false;
  bool initialised = false;
  bool initialising = false;
  bool bannerRequesting = false;
  bool bannerViewExists = false;

  // Adds it to the advertisement controller's object (made if needed) unless one exists; the
  // controller keeps it as its `secondNetwork`.
  static SecondAdNetwork& Ensure();

  void Awake() override;

  // Starts the network; `done` runs once it has started (at once when it already has).
  void Initialise(std::function<void()> done = {});
  // Runs `followUp` once the network has started (at once when it already has).
  void WhenInitialised(std::function<void()> followUp);

  void ShowBanner();
  void HideBanner();

 private:
  Task StartUp();
  LocalAdNetwork* Network() const;
  void RequestBanner();

  std::vector<std::function<void()>> followUps_;
  bool bannerFollowUp_ = false;
};

}  // namespace cs
