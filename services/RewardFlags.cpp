/*
 * Ties each flag to its bool member, its name and its registered reward through one index, the
 * enum's value. Request raises a flag and takes it back when no video can be asked for. When an
 * outcome arrives, GiveRewardAfterAd scans the same order, picks at most one reward, clears the
 * state and only then runs it.
 */
#include "services/RewardFlags.h"

#include "services/MyAdsFunctions.h"

namespace cs {

namespace {

using Flag = RewardFlags::Flag;

// Keep this in the order of Flag: the position is both the enum's value and the priority of the
// payout. A swapped pair would raise one flag and pay another's reward.
constexpr std::array<bool RewardFlags::*, RewardFlags::kFlagCount> kFields = {
    &RewardFlags::PickUpObjectReward,   &RewardFlags::PickFurnitureReward,
    &RewardFlags::instantCallingReward, &RewardFlags::doubleTimeReward,
    &RewardFlags::doubleEnergyReward,   &RewardFlags::doubleCashReward,
    &RewardFlags::hireCashierReward,    &RewardFlags::firstVideoSkip,
    &RewardFlags::secondVideoSkip,
};

constexpr std::array<std::string_view, RewardFlags::kFlagCount> kNames = {
    "PickUpObjectReward", "PickFurnitureReward", "instantCallingReward",
    "doubleTimeReward",   "doubleEnergyReward",  "doubleCashReward",
    "hireCashierReward",  "firstVideoSkip",      "secondVideoSkip",
};

size_t Index(Flag flag) {
  return static_cast<size_t>(flag);
}

}  // namespace

std::string_view RewardFlags::Name(Flag flag) {
  return kNames[Index(flag)];
}

bool& RewardFlags::Raised(Flag flag) {
  return this->*kFields[Index(flag)];
}

bool RewardFlags::Raised(Flag flag) const {
  return this->*kFields[Index(flag)];
}

void RewardFlags::SetReward(Flag flag, std::function<void()> grant) {
  rewards_[Index(flag)] = std::move(grant);
}

bool RewardFlags::HasReward(Flag flag) const {
  return static_cast<bool>(rewards_[Index(flag)]);
}

bool RewardFlags::Request(Flag flag) {
  Raised(flag) = true;
  if (MyAdsFunctions* ads = MyAdsFunctions::instance.get(); ads && ads->ShowRewardedAd())
    return true;
  Raised(flag) = false;
  rewardedAdButtonClicked = false;
  return false;
}

Outcome RequestVideo(const Ref<RewardFlags>& flags, RewardFlags::Flag flag) {
  if (!flags || !flags->Request(flag)) return Refused("no advertisement can be shown");
  return Outcome::Done();
}

void RewardFlags::GiveRewardAfterAd(bool giveReward) {
  std::function<void()> grant;
  if (giveReward)
    for (size_t i = 0; i < kFields.size(); ++i)
      if (this->*kFields[i]) {
        // Copied rather than moved, so the reward stays registered for later videos. With
        // doubleTimeReward (3) and firstVideoSkip (7) both raised, the scan stops at 3.
        grant = rewards_[i];
        break;
      }
  // The flags go down before the reward runs, so a reward that fails part-way cannot leave one
  // raised to pay out the next video.
  for (bool RewardFlags::*field : kFields) this->*field = false;
  rewardedAdButtonClicked = false;
  if (grant) grant();
}

}  // namespace cs
