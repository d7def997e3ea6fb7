#pragma once
// The advertisement controller behind the facade: one for the whole run, kept across scene loads
// (a second one made by a later scene removes itself). It asks the network for rewarded videos,
// decides each video's outcome and tells every facade through the three outcome events.
// Interstitials, banners and app-open advertisements are still to come.
#include <limits>

#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"
#include "services/LocalAdNetwork.h"

namespace cs {

class AdController : public Component {
 public:
  static inline Ref<AdController> instance;
  // The outcomes of a rewarded video; the facades subscribe while they are enabled.
  static inline Event<> onRewardEarned;
  static inline Event<> onRewardCancelled;
  static inline Event<> onRewardNotAvailable;

  Ref<LocalAdNetwork> network;
  // Real time when the last rewarded video closed.
  double currentTime_Rewarded = -std::numeric_limits<double>::infinity();

  // Makes the run's controller and its network on an object of their own, unless one exists.
  static AdController& Ensure();

  void Awake() override;

  bool IsRewardedAdAvailable() const;
  // Shows a rewarded video, or reports that none is available. A request while a video is on
  // screen gets that video's outcome.
  void ShowRewardedAd();

 private:
  void RewardedVideoClosed();
};

}  // namespace cs
