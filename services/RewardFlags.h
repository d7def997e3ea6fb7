#pragma once
// What a rewarded video pays out. An offer raises its flag and asks for the video in one call
// (Request); the video's outcome comes back to GiveRewardAfterAd, which grants the reward of the
// highest raised flag and lowers every flag. The rewards themselves belong to the features above
// this layer: each is registered with SetReward when the controller wires the game at start-up.
#include <array>
#include <functional>
#include <string_view>

#include "core/Outcome.h"
#include "platform/scene/Component.h"

namespace cs {

class RewardFlags : public Component {
 public:
  // Highest priority first: of the flags raised before one outcome, only the first is granted.
  enum class Flag {
    PickUpObjectReward,    // the free box on offer
    PickFurnitureReward,   // the free furniture piece on offer
    instantCallingReward,  // a delivery that arrives at once
    doubleTimeReward,      // double speed
    doubleEnergyReward,    // +50 energy
    doubleCashReward,      // +50 money
    hireCashierReward,     // the cashier's short shift
    firstVideoSkip,        // the guided run's first video skipped
    secondVideoSkip,       // and its second
  };
  static constexpr int kFlagCount = 9;

  static inline Ref<RewardFlags> instance;

  bool PickUpObjectReward = false;
  bool PickFurnitureReward = false;
  bool instantCallingReward = false;
  bool doubleTimeReward = false;
  bool doubleEnergyReward = false;
  bool doubleCashReward = false;
  bool hireCashierReward = false;
  bool firstVideoSkip = false;
  bool secondVideoSkip = false;
  // One rewarded request at a time from the furniture offer: its button is ignored while set.
  bool rewardedAdButtonClicked = false;

  void Awake() override {
    instance = Ref<RewardFlags>(this);
    rewardedAdButtonClicked = false;
  }

  static std::string_view Name(Flag flag);
  bool& Raised(Flag flag);
  bool Raised(Flag flag) const;

  // What granting `flag` does; a flag with no reward registered is granted as nothing.
  void SetReward(Flag flag, std::function<void()> grant);
  bool HasReward(Flag flag) const;

  // Raises `flag` and asks the advertisement facade for a rewarded video; its outcome reaches
  // GiveRewardAfterAd. False when no video could be asked for (no facade, or the game scene is
  // not the active one, so no outcome would come back): the flag and the furniture offer's guard
  // are lowered at once, so they cannot pay out a later offer's video or block its button.
  bool Request(Flag flag);

  // The dispatch of an outcome: with `giveReward`, the reward of the highest raised flag; in
  // every case, every flag and the furniture offer's guard are lowered.
  void GiveRewardAfterAd(bool giveReward);

 private:
  std::array<std::function<void()>, kFlagCount> rewards_;
};

// An offer's button: raises `flag` and asks for its video. Refused when no video can be asked
// for, or the offer was wired to no reward flags.
Outcome RequestVideo(const Ref<RewardFlags>& flags, RewardFlags::Flag flag);

}  // namespace cs
