// The dispatch of a rewarded video's outcome: which of the raised flags is granted, and that
// every outcome leaves nothing raised.
#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "RuntimeFixture.h"
#include "services/RewardFlags.h"

namespace cs::test {
namespace {

using Flag = RewardFlags::Flag;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Raises reward flags, dispatches a video's outcome through GiveRewardAfterAd and checks two
// things: which reward callbacks ran, and which flags are still up. The constructor gives every
// flag a callback that records it in granted, and a test can replace one with SetReward before it
// raises anything. Each outcome is expected to lower all flags, whether it pays, pays nothing or
// throws.
class RewardDispatch : public RuntimeFixture {
 protected:
  RewardDispatch() {
    flags = &GameObject::Create("GameManager").AddComponent<RewardFlags>();
    for (int i = 0; i < RewardFlags::kFlagCount; ++i) {
      auto flag = static_cast<Flag>(i);
      flags->SetReward(flag, [this, flag] { granted.push_back(flag); });
    }
  }
  // Adds to whatever is already raised and lowers nothing, so running several cases in a row
  // relies on each dispatch having left the flags clear.
  void Raise(const std::vector<Flag>& raised) {
    for (Flag f : raised) flags->Raised(f) = true;
    flags->rewardedAdButtonClicked = true;
  }
  // Asks every flag in turn and not just the raised ones, so a flag left up by an earlier case
  // shows as well.
  std::vector<Flag> StillRaised() const {
    std::vector<Flag> out;
    for (int i = 0; i < RewardFlags::kFlagCount; ++i)
      if (flags->Raised(static_cast<Flag>(i))) out.push_back(static_cast<Flag>(i));
    return out;
  }

  RewardFlags* flags = nullptr;
  std::vector<Flag> granted;
};

struct PriorityCase {
  std::vector<Flag> raised;
  // Empty when the outcome should pay nothing, as in the case with no flag raised.
  std::optional<Flag> grants;
};

TEST_F(RewardDispatch, AWatchedVideoGrantsOnlyTheHighestRaisedFlag) {
  std::vector<PriorityCase> cases = {
      {{}, std::nullopt},
      {{Flag::hireCashierReward, Flag::doubleTimeReward}, Flag::doubleTimeReward},
      {{Flag::secondVideoSkip, Flag::PickUpObjectReward}, Flag::PickUpObjectReward},
      {{Flag::doubleCashReward, Flag::doubleEnergyReward, Flag::instantCallingReward},
       Flag::instantCallingReward},
      {{Flag::firstVideoSkip, Flag::secondVideoSkip}, Flag::firstVideoSkip},
      {{Flag::PickFurnitureReward, Flag::doubleCashReward}, Flag::PickFurnitureReward},
  };
  // Each flag is also tried alone, which shows that its own callback is reached and not that of a
  // neighbour.
  for (int i = 0; i < RewardFlags::kFlagCount; ++i)
    cases.push_back({{static_cast<Flag>(i)}, static_cast<Flag>(i)});
  std::vector<Flag> all;
  for (int i = RewardFlags::kFlagCount - 1; i >= 0; --i) all.push_back(static_cast<Flag>(i));
  // With everything raised only PickUpObjectReward is paid, which places it above all the others.
  cases.push_back({all, Flag::PickUpObjectReward});

  for (const PriorityCase& c : cases) {
    std::string label;
    for (Flag f : c.raised) label += std::string(RewardFlags::Name(f)) + " ";
    granted.clear();
    Raise(c.raised);
    flags->GiveRewardAfterAd(true);
    if (c.grants)
      EXPECT_THAT(granted, ElementsAre(*c.grants)) << label;
    else
      EXPECT_THAT(granted, IsEmpty()) << label;
    EXPECT_THAT(StillRaised(), IsEmpty()) << label;
    EXPECT_FALSE(flags->rewardedAdButtonClicked) << label;
  }
}

TEST_F(RewardDispatch, AVideoClosedEarlyGrantsNothingAndLowersEveryFlag) {
  Raise({Flag::doubleCashReward});
  flags->GiveRewardAfterAd(false);
  EXPECT_THAT(granted, IsEmpty());
  EXPECT_THAT(StillRaised(), IsEmpty());
  EXPECT_FALSE(flags->rewardedAdButtonClicked);
}

// Double speed has no reward yet: its video pays nothing, and the cashier flag below it does not
// take its turn.
TEST_F(RewardDispatch, AFlagWithNoRewardYetGrantsNothingInItsTurn) {
  flags->SetReward(Flag::doubleTimeReward, nullptr);
  Raise({Flag::doubleTimeReward, Flag::hireCashierReward});
  flags->GiveRewardAfterAd(true);
  EXPECT_THAT(granted, IsEmpty());
  EXPECT_THAT(StillRaised(), IsEmpty());
}

TEST_F(RewardDispatch, AFailingRewardLeavesNoFlagRaisedForTheNextVideo) {
  // Replaces the recording callback, so this flag can no longer appear in granted. The cash flag
  // is raised with it to show that a lower flag is neither paid instead nor kept.
  flags->SetReward(Flag::PickUpObjectReward, [] { throw std::runtime_error("the box is gone"); });
  Raise({Flag::PickUpObjectReward, Flag::doubleCashReward});
  EXPECT_THROW(flags->GiveRewardAfterAd(true), std::runtime_error);
  EXPECT_THAT(StillRaised(), IsEmpty());
  // A second watched video with nothing raised. Had the first dispatch left its flags up, this
  // call would throw again or pay the cash reward.
  flags->GiveRewardAfterAd(true);
  EXPECT_THAT(granted, IsEmpty());
}

}  // namespace
}  // namespace cs::test
