#pragma once
// The store panel's top-up tab: +50 money or +50 energy for a watched advertisement. The store
// panel (`StoreHandling`) opens from the store-basket button and the computer; its ordering tabs
// are still to come.
#include "core/Outcome.h"
#include "platform/scene/GameObject.h"

namespace cs {

class TopUpTab : public Component {
 public:
  static inline Ref<TopUpTab> instance;
  static constexpr float kRewardMoney = 50;

  Ref<GameObject> storePanel;  // the store panel, `StoreHandling`

  void Awake() override { instance = Ref<TopUpTab>(this); }

  Outcome OpenStorePanel();
  void OnClose();
  // The offers: each asks for the rewarded video.
  Outcome CashReward();
  Outcome EnergyReward();
  // The rewards when the video was watched.
  void CashGiveRewardAfterAd();
};

}  // namespace cs
