// A rewarded video from request to outcome: the facade, the advertisement controller and the
// local network in each of its modes, the "no video" dialogs, and the requests that cannot be
// made. The reward flags and the facade outlive scene loads here, so an outcome can arrive while
// another scene is active.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/log/Debug.h"
#include "platform/scene/SceneManager.h"
#include "services/AdController.h"
#include "services/LocalAdNetwork.h"
#include "services/MyAdsFunctions.h"
#include "services/RewardFlags.h"

namespace cs::test {
namespace {

using Flag = RewardFlags::Flag;
using Mode = LocalAdNetwork::Mode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Template DialogTemplate(const char* name) {
  return {name, [name]() -> GameObject& { return GameObject::Create(name); }};
}

class RewardedVideo : public RuntimeFixture {
 protected:
  RewardedVideo() {
    SceneManager::Register("GamePlay", [] {});
    SceneManager::Register("MainMenu", [] {});
    services = &GameObject::Create("Services");
    services->dontDestroyOnLoad = true;
    flags = &services->AddComponent<RewardFlags>();
    for (int i = 0; i < RewardFlags::kFlagCount; ++i) {
      auto flag = static_cast<Flag>(i);
      flags->SetReward(flag, [this, flag] { granted.push_back(flag); });
    }
    AddFacade();
    network = AdController::Ensure().network.get();
    auto& panel = GameObject::Create("videoPlaceholder");
    panel.dontDestroyOnLoad = true;
    panel.SetActive(false);
    network->videoPlaceholder = Ref<GameObject>(panel);
    Load("GamePlay");
  }

  void AddFacade() {
    ads = &services->AddComponent<MyAdsFunctions>();
    ads->rewards = Ref<RewardFlags>(*flags);
    ads->rewardedAdNotAvailable = DialogTemplate("rewardedAdNotAvailable");
    ads->internetNotAvailable = DialogTemplate("internetNotAvailable");
  }
  void Load(const char* scene) {
    SceneManager::LoadScene(scene);
    Frames(1);
  }
  // Frames of 1/60 s until the video is off the screen; how many ran.
  int FramesUntilTheVideoEnds() {
    int n = 0;
    while (network->showing() && n < 1000) {
      Frames(1);
      ++n;
    }
    return n;
  }
  int Shown(const std::string& dialog) const {
    int n = 0;
    for (GameObject* go : rt.objects()) n += go->name() == dialog + "(Clone)";
    return n;
  }

  GameObject* services = nullptr;
  RewardFlags* flags = nullptr;
  MyAdsFunctions* ads = nullptr;
  LocalAdNetwork* network = nullptr;
  std::vector<Flag> granted;
};

struct ModeCase {
  Mode mode;
  bool plays;  // a video is shown for a moment of real time
  bool granted;
  const char* dialog;  // shown when no video can play
  const char* logLine;
};

TEST_F(RewardedVideo, EachNetworkModeEndsTheRequestWithItsOwnOutcome) {
  const ModeCase cases[] = {
      {Mode::fill, true, true, nullptr, nullptr},
      {Mode::cancel, true, false, nullptr, nullptr},
      {Mode::nofill, false, false, "rewardedAdNotAvailable", "Ad Not Available"},
      {Mode::offline, false, false, "internetNotAvailable", "Internet Not Available"},
  };
  for (const ModeCase& c : cases) {
    std::string mode(LocalAdNetwork::ModeName(c.mode));
    LocalAdNetwork::SetMode(c.mode);
    granted.clear();
    RunFor(11);  // the last case's dialog is gone and the next video is available
    LogCapture log;
    flags->rewardedAdButtonClicked = true;
    EXPECT_TRUE(flags->Request(Flag::doubleCashReward)) << mode;
    EXPECT_EQ(network->showing(), c.plays) << mode;
    EXPECT_EQ(network->videoPlaceholder->activeSelf(), c.plays) << mode;
    EXPECT_EQ(flags->doubleCashReward, c.plays) << mode << ": raised until the outcome";
    if (c.plays) {
      EXPECT_NEAR(FramesUntilTheVideoEnds(), LocalAdNetwork::kVideoSeconds * 60, 1) << mode;
    }
    EXPECT_FALSE(network->videoPlaceholder->activeSelf()) << mode;
    EXPECT_FALSE(flags->doubleCashReward) << mode;
    EXPECT_FALSE(flags->rewardedAdButtonClicked) << mode;
    EXPECT_EQ(granted.size(), c.granted ? 1u : 0u) << mode;
    for (const char* dialog : {"rewardedAdNotAvailable", "internetNotAvailable"}) {
      bool expected = c.dialog && std::string(c.dialog) == dialog;
      EXPECT_EQ(Shown(dialog), expected ? 1 : 0) << mode << " " << dialog;
    }
    if (c.logLine) {
      EXPECT_TRUE(log.Contains(c.logLine)) << mode;
    }
  }
}

// The video is the network's and runs on real time; the dialog is the game's and stays ten
// seconds of game time, five real seconds at double speed.
TEST_F(RewardedVideo, TheVideoTakesAMomentOfRealTimeAndTheDialogTenOfGameTime) {
  Time::SetTimeScale(2);
  flags->Request(Flag::doubleCashReward);
  EXPECT_NEAR(FramesUntilTheVideoEnds(), LocalAdNetwork::kVideoSeconds * 60, 1);
  LocalAdNetwork::SetMode(Mode::nofill);
  flags->Request(Flag::doubleCashReward);
  ASSERT_EQ(Shown("rewardedAdNotAvailable"), 1);
  double game = rt.time().time, real = rt.time().unscaledTime;
  for (int n = 0; Shown("rewardedAdNotAvailable") && n < 2000; ++n) Frames(1);
  EXPECT_NEAR(rt.time().time - game, 10, 0.05);
  EXPECT_NEAR(rt.time().unscaledTime - real, 5, 0.05);
}

TEST_F(RewardedVideo, ClosingTheVideoEarlyGrantsNothingThenOrLater) {
  flags->Request(Flag::doubleCashReward);
  Frames(20);
  network->CloseVideo();
  EXPECT_FALSE(network->showing());
  EXPECT_FALSE(network->videoPlaceholder->activeSelf());
  EXPECT_FALSE(flags->doubleCashReward);
  Frames(120);
  EXPECT_THAT(granted, IsEmpty());
}

// Two offers that ask while one video plays share it: one video, and its outcome grants the
// higher of the two.
TEST_F(RewardedVideo, TwoOffersBeforeOneOutcomeShareTheVideoAndGetOnlyTheHigherReward) {
  EXPECT_TRUE(flags->Request(Flag::hireCashierReward));
  Frames(10);
  EXPECT_TRUE(flags->Request(Flag::doubleTimeReward));
  EXPECT_EQ(network->videosShown, 1);
  EXPECT_EQ(ads->rewardedRequested, 2);
  FramesUntilTheVideoEnds();
  EXPECT_THAT(granted, ElementsAre(Flag::doubleTimeReward));
  EXPECT_FALSE(flags->hireCashierReward);
}

// A request that cannot be answered lowers its flag at once: left raised, the stale double-speed
// flag would outrank the next offer's flag and turn that offer's video into double speed, and the
// furniture offer's guard would ignore its button for the rest of the scene.
TEST_F(RewardedVideo, ARequestThatCannotBeMadeLeavesNothingRaisedForTheNextOffer) {
  struct Case {
    const char* what;
    std::function<void()> before, after;
  } cases[] = {
      {"no facade",
       [this] {
         rt.Destroy(*ads);
         Frames(1);
       },
       [this] { AddFacade(); }},
      {"another scene", [this] { Load("MainMenu"); }, [this] { Load("GamePlay"); }},
  };
  for (const Case& c : cases) {
    granted.clear();
    c.before();
    flags->rewardedAdButtonClicked = true;
    EXPECT_FALSE(flags->Request(Flag::doubleTimeReward)) << c.what;
    EXPECT_FALSE(flags->doubleTimeReward) << c.what;
    EXPECT_FALSE(flags->rewardedAdButtonClicked) << c.what;
    EXPECT_FALSE(network->showing()) << c.what;
    c.after();
    ASSERT_TRUE(flags->Request(Flag::doubleCashReward)) << c.what;
    FramesUntilTheVideoEnds();
    EXPECT_THAT(granted, ElementsAre(Flag::doubleCashReward)) << c.what;
    RunFor(1);
  }
}

TEST_F(RewardedVideo, AnOutcomeWhileAnotherSceneIsActiveIsIgnored) {
  flags->Request(Flag::doubleCashReward);
  Load("MainMenu");
  FramesUntilTheVideoEnds();
  EXPECT_THAT(granted, IsEmpty());
  EXPECT_TRUE(flags->doubleCashReward);
}

TEST_F(RewardedVideo, AVideoAskedForWithinASecondOfTheLastOneClosingIsNotAvailable) {
  flags->Request(Flag::doubleCashReward);
  FramesUntilTheVideoEnds();
  LogCapture log;
  flags->Request(Flag::doubleEnergyReward);
  EXPECT_FALSE(network->showing());
  EXPECT_TRUE(log.Contains("-------- Rewarded Ad is not ready yet --------"));
  EXPECT_EQ(Shown("rewardedAdNotAvailable"), 1);
  EXPECT_FALSE(flags->doubleEnergyReward);
  Frames(60);
  flags->Request(Flag::doubleEnergyReward);
  FramesUntilTheVideoEnds();
  EXPECT_THAT(granted, ElementsAre(Flag::doubleCashReward, Flag::doubleEnergyReward));
}

}  // namespace
}  // namespace cs::test
