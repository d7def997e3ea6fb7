// The advertisement controllers on the local network: the paced interstitial and its delay, the
// load retries and their back-off, the rewarded video's one-second wait and its single outcome,
// the substitute interstitial, and the app-open advertisements with their freshness and the
// foreground rule.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "services/AdConstants.h"
#include "services/AdController.h"
#include "services/AppOpenAdManager.h"
#include "services/LocalAdNetwork.h"
#include "services/MyAdsFunctions.h"
#include "services/SecondAdNetwork.h"

namespace cs::test {
namespace {

using Kind = LocalAdNetwork::Kind;
using Mode = LocalAdNetwork::Mode;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Drives the advertisement controllers frame by frame against a local network whose mode and
// failures are set by each test, then reads the result from the network's log, the controllers'
// counters and the reward events. The fixture obtains the controller, the second network and the
// app-open launcher, hooks the three reward events and enters the GamePlay scene; a test then asks
// for an advertisement and advances time. The AdConstants flags, the network's mode and the reward
// events are static, so what one test leaves in them reaches the next unless it is put back.
// AppOpen adds the second network's start, after which an app-open advertisement gets loaded.
class AdControllerTest : public RuntimeFixture {
 protected:
  // The static flags and the app-open manager are reset before any controller exists, so nothing
  // created here starts from the last test's state. GamePlay must be registered before it is
  // loaded, and the two frames let the start-up run before a test begins.
  AdControllerTest() {
    AdConstants::resumeFromAds = false;
    AdConstants::isShowingLPIntersititialReward = false;
    AppOpenAdManager::Reset();
    SceneManager::Register("GamePlay", [] {});
    controller = &AdController::Ensure();
    network = controller->network.get();
    second = &SecondAdNetwork::Ensure();
    launcher = &AppOpenAdLauncher::Ensure();
    // The handlers capture this fixture and add to outcomes in the order the events fire, so a
    // test can check both which outcomes came and how many.
    AdController::onRewardEarned += [this] { outcomes.push_back("earned"); };
    AdController::onRewardCancelled += [this] { outcomes.push_back("cancelled"); };
    AdController::onRewardNotAvailable += [this] { outcomes.push_back("not available"); };
    SceneManager::LoadScene("GamePlay");
    Frames(2);
  }
  // The reward events outlive the fixture while their handlers point into it, so they are cleared
  // first; an event raised during or after DestroyAll then cannot write to a dead outcomes vector.
  ~AdControllerTest() override {
    AdController::onRewardEarned.Clear();
    AdController::onRewardCancelled.Clear();
    AdController::onRewardNotAvailable.Clear();
    rt.DestroyAll();
    AppOpenAdManager::Reset();
  }

  // How often the network's log holds `what`.
  int Logged(const std::string& what) const {
    // The whole text has to match, so "load interstitial" would not count an entry that reads
    // "load interstitial (not personalised)". Each comparison adds 0 or 1.
    int n = 0;
    for (const auto& e : network->log) n += e.what == what;
    return n;
  }
  // Sixty frames make a second, and the half added rounds to the nearest whole frame: 0.05 seconds
  // gives 3 frames, 0.6 gives 36.
  void RealSeconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  AdController* controller = nullptr;
  LocalAdNetwork* network = nullptr;
  SecondAdNetwork* second = nullptr;
  AppOpenAdLauncher* launcher = nullptr;
  std::vector<std::string> outcomes;
};

TEST_F(AdControllerTest, APacedRequestWithinTenSecondsOfTheLastCloseIsSkipped) {
  RealSeconds(11);  // the start-up counts as the last close
  controller->ShowInterstitial(true);
  EXPECT_EQ(network->fullScreenShowing(), Kind::interstitial);
  EXPECT_TRUE(AdConstants::resumeFromAds) << "an interstitial on screen marks the way back";
  Frames(2);  // headless, it closes on the next frame
  EXPECT_FALSE(network->fullScreenShowing());
  // Five seconds is long enough for the reload one second after the close, yet well inside the ten
  // seconds of pacing, so only the pacing can stop the next request.
  RealSeconds(5);
  ASSERT_TRUE(network->IsLoaded(Kind::interstitial)) << "the next one loaded a second after";
  // Cleared by hand because the first show set it; otherwise the check below could not tell
  // whether the skipped request had set it again.
  AdConstants::resumeFromAds = false;
  controller->ShowInterstitial(true);
  EXPECT_EQ(Logged("skipped interstitial (paced)"), 1);
  EXPECT_EQ(Logged("show interstitial"), 1);
  EXPECT_FALSE(AdConstants::resumeFromAds) << "a skipped request does not mark the way back";
  // Without the pacing (a rewarded substitute) the same moment shows it.
  AdConstants::isShowingLPIntersititialReward = true;
  // Together with the flag above this puts the controller in the state of a running substitute.
  // The argument false then leaves the pacing out, and the count of shows goes from 1 to 2.
  controller->rewardedPending = true;
  controller->ShowInterstitial(false);
  EXPECT_EQ(Logged("show interstitial"), 2);
}

TEST_F(AdControllerTest, FailedLoadsWaitTwoToTheAttemptsCappedAtSixtyFourAndNeverPileUp) {
  RealSeconds(11);
  // The next seven loads fail and the eighth succeeds, which takes the back-off past its cap: the
  // sixth failure waits 64 seconds, and the seventh waits 64 again instead of 128.
  network->failLoads = 7;
  controller->ShowInterstitial(true);  // shows the loaded one; its close schedules the next load
  // A paced request every three seconds finds nothing ready and asks for a load each time, until
  // the eighth load comes at 1 + 2 + 4 + ... + 64 + 64 = 191 seconds.
  for (int i = 0; i < 63; ++i) {
    RealSeconds(3);
    controller->ShowInterstitial(true);
  }
  // The loop ends at 63 * 3 = 189 seconds, just before the load due at about 191. These last three
  // seconds bring it in with no request after it, so the loaded advertisement is not shown and no
  // further load is added to the counts.
  RealSeconds(3);
  std::vector<double> afterFailures;
  // The schedule also holds waits that follow a close, such as the one second before the first
  // retry chain; only those after a failure belong to the back-off.
  for (const auto& s : controller->interstitialSchedule)
    if (s.afterFailure) afterFailures.push_back(s.seconds);
  EXPECT_THAT(afterFailures, ElementsAre(2, 4, 8, 16, 32, 64, 64));
  // The first load at start-up, the one after the close, its seven retries: one chain only.
  EXPECT_EQ(Logged("load interstitial (not personalised)"), 1 + 1 + 7);
  EXPECT_EQ(Logged("load failed interstitial"), 7);
  EXPECT_EQ(controller->interstitialRetry, 0) << "a load that comes clears the counter";
}

TEST_F(AdControllerTest, ARewardedVideoWithinASecondOfTheLastCloseIsNotAvailable) {
  controller->rewardedPending = false;
  controller->ShowRewardedAd();
  // The margin of 0.05 seconds runs just past the end of the video, so the one-second wait has
  // barely begun when the next step is timed.
  RealSeconds(LocalAdNetwork::kVideoSeconds + 0.05);
  ASSERT_THAT(outcomes, ElementsAre("earned"));
  RealSeconds(0.5);
  EXPECT_FALSE(controller->IsRewardedAdAvailable());
  EXPECT_FALSE(controller->IsInterstitialAdAvailable()) << "interstitials wait that second too";
  controller->ShowRewardedAd();
  EXPECT_THAT(outcomes, ElementsAre("earned", "not available"));
  // About 0.05 + 0.5 seconds had passed since the close when the request was refused; 0.6 more
  // makes 1.15, past the one-second wait.
  RealSeconds(0.6);
  EXPECT_TRUE(controller->IsRewardedAdAvailable());
}

TEST_F(AdControllerTest, EachRewardedRequestGetsExactlyOneOutcome) {
  // The service's "no video" event with nothing asked for only counts.
  controller->RewardedUnavailable();
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(controller->rewardedUnavailableEvents, 1);
  // Asked for with no video: one outcome now, none from a later event.
  LocalAdNetwork::SetMode(Mode::nofill);
  // With no video to play the outcome is given inside this call or by the event after it, and the
  // request is then settled, so three more seconds of failing loads add nothing.
  controller->ShowRewardedAd();
  controller->RewardedUnavailable();
  RealSeconds(3);  // the video's own loading fails meanwhile, with its own events
  EXPECT_THAT(outcomes, ElementsAre("not available"));
  // A request while a video plays gets that video's outcome, once.
  LocalAdNetwork::SetMode(Mode::fill);
  outcomes.clear();
  controller->ShowRewardedAd();
  // The second request neither starts another video nor queues an outcome of its own, and the
  // event that follows does not cut the playing one short: one "earned" answers all three calls.
  controller->ShowRewardedAd();
  controller->RewardedUnavailable();
  RealSeconds(1);
  EXPECT_THAT(outcomes, ElementsAre("earned"));
}

TEST_F(AdControllerTest, AnInterstitialStandsInForAMissingRewardedVideoWhenSwitchedOn) {
  struct Case {
    bool interstitialReady;
    bool failShow;
    const char* outcome;
  } cases[] = {
      {true, false, "earned"}, {false, false, "not available"}, {true, true, "not available"}};
  controller->rewardedInterstitialSubstitute = true;
  LocalAdNetwork::SetMode(Mode::nofill);
  for (const Case& c : cases) {
    outcomes.clear();
    LocalAdNetwork::SetMode(Mode::fill);
    RealSeconds(12);  // an interstitial is loaded again
    // The order matters: the interstitial has to load while the mode is fill, and the switch to
    // nofill comes afterwards so that the request below meets a missing video with an interstitial
    // still at hand.
    LocalAdNetwork::SetMode(Mode::nofill);
    if (!c.interstitialReady) {
      // Without these failures a reload could refill the slot emptied on the next line, and the
      // case of no interstitial being ready would not arise.
      network->failLoads = 100;
      network->ShowFullScreen(Kind::interstitial, {}, {}, {});  // uses up the loaded one
      Frames(2);
    }
    network->failNextShow = c.failShow;
    controller->ShowRewardedAd();
    Frames(3);
    EXPECT_THAT(outcomes, ElementsAre(c.outcome))
        << "ready " << c.interstitialReady << ", show fails " << c.failShow;
    // The flag must be down after success, after a missing interstitial and after a failed show
    // alike.
    EXPECT_FALSE(AdConstants::isShowingLPIntersititialReward);
    // Lets the interstitial load again during the next case's twelve seconds.
    network->failLoads = 0;
  }
}

TEST_F(AdControllerTest, AShowThatFailsClearsTheWayBackAndLoadsAgain) {
  RealSeconds(11);
  network->failNextShow = true;
  // Raised before the request so that the check shows the failed show taking it down, and not
  // merely leaving it unset.
  AdConstants::resumeFromAds = true;
  controller->ShowInterstitial(true);
  Frames(1);
  EXPECT_FALSE(AdConstants::resumeFromAds);
  EXPECT_TRUE(controller->interstitialLoadPending());
}

TEST_F(AdControllerTest, NoPlayerInputReachesTheGameWhileAnAdvertisementCoversIt) {
  // In the window the interstitial stays until its close button; the video plays its moment.
  LocalAdNetwork::windowed = true;
  network->fullScreenPlaceholder = Ref<GameObject>(GameObject::Create("placeholder"));
  const struct {
    const char* what;
    // The two kinds end differently: the interstitial waits for an explicit close, while the video
    // only needs its playing time to run out.
    std::function<void()> show, close;
  } cases[] = {
      {"interstitial", [&] { controller->ShowInterstitial(false); },
       [&] { network->CloseFullScreen(); }},
      {"rewarded video", [&] { controller->ShowRewardedAd(); },
       [&] { RealSeconds(LocalAdNetwork::kVideoSeconds + 0.1); }},
  };
  InputState& in = InputState::Get();
  for (const auto& c : cases) {
    RealSeconds(11);  // past the pacing and the video's second
    c.show();
    // The interstitial and the video are reported through different queries, so either one being
    // set counts as covering the game.
    ASSERT_TRUE(network->fullScreenShowing() || network->showing()) << c.what;
    in.PressKey(KeyCode::Return);
    in.PressKey(KeyCode::W);
    in.PressMouse(1);
    in.mouseDelta = {40, 0};
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return)) << c.what << ": the card keypad's Enter";
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << c.what;
    EXPECT_FALSE(Input::GetMouseButton(1)) << c.what;
    Frames(1);
    // Return is let go so that pressing it after the close is a new key-down. W stays held
    // throughout, which is why the vertical axis reads 1 as soon as the cover is gone.
    in.ReleaseKey(KeyCode::Return);
    c.close();
    EXPECT_FALSE(network->fullScreenShowing() || network->showing()) << c.what;
    in.PressKey(KeyCode::Return);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return)) << c.what << ": the game has its keys again";
    EXPECT_EQ(Input::GetAxis("Vertical"), 1) << c.what;
    in.ReleaseAll();
    Frames(1);
  }
  // The setting is static, and later tests rely on full-screen advertisements closing by
  // themselves.
  LocalAdNetwork::windowed = false;
}

class AppOpen : public AdControllerTest {
 protected:
  // The margin of 0.1 seconds past the network's start delay leaves time for the first app-open
  // advertisement to load, so the tests below begin with one ready.
  AppOpen() {
    second->Initialise();
    RunFor(SecondAdNetwork::kStartGameSeconds + 0.1);
  }
  AppOpenAdManager& manager() { return AppOpenAdManager::Instance(); }
};

TEST_F(AppOpen, ReturningFromPauseShowsOneAndReturningFromAnInterstitialDoesNot) {
  ASSERT_TRUE(manager().IsAdAvailable()) << "loaded once the second network started";
  rt.SendApplicationPause(true);
  rt.SendApplicationPause(false);
  EXPECT_EQ(manager().shown, 1);
  Frames(3);
  EXPECT_EQ(network->fullScreenShowing(), std::nullopt);
  ASSERT_TRUE(manager().IsAdAvailable()) << "the next one is loaded when it is dismissed";
  // An interstitial's screen sends the game to the background and back: no app-open follows.
  RealSeconds(11);
  controller->ShowInterstitial(true);
  Frames(3);
  EXPECT_EQ(Logged("show interstitial"), 1);
  EXPECT_EQ(manager().shown, 1);
  EXPECT_FALSE(AdConstants::resumeFromAds) << "the return used it up";
  // A skipped interstitial leaves nothing marked: the next pause and return shows one.
  controller->ShowInterstitial(true);
  // The last interstitial closed only frames ago, so the pacing skipped the request above. With no
  // mark left, this return counts as an ordinary one and shown rises from 1 to 2.
  rt.SendApplicationPause(true);
  rt.SendApplicationPause(false);
  EXPECT_EQ(manager().shown, 2);
}

TEST_F(AppOpen, OneLoadedMoreThanFourHoursAgoIsNotShownAndANewOneIsLoaded) {
  ASSERT_TRUE(manager().IsAdAvailable());
  manager().Age(3.9);
  EXPECT_TRUE(manager().IsAdAvailable());
  // The ages add up: 3.9 + 0.2 = 4.1 hours, just over the limit of four.
  manager().Age(0.2);
  EXPECT_FALSE(manager().IsAdAvailable());
  int loads = Logged("load app-open (not personalised)");
  // Asking while the loaded one is stale shows nothing but starts a load, which the log confirms
  // against the count taken just before.
  manager().ShowAdIfAvailable();
  EXPECT_EQ(manager().shown, 0);
  Frames(2);
  EXPECT_EQ(Logged("load app-open (not personalised)"), loads + 1);
  EXPECT_TRUE(manager().IsAdAvailable());
}

TEST_F(AppOpen, ATierThatFailsTriesTheNextAndAfterTheThirdStartsAgainAtTheFirst) {
  manager().loaded = false;
  // Tiers one and two fail and the third loads, so its request is logged once. The index is back
  // at 1 afterwards, ready for the next round.
  network->failLoads = 2;
  manager().LoadAd();
  Frames(4);
  EXPECT_TRUE(manager().loaded);
  EXPECT_EQ(manager().tierIndex, 1);
  EXPECT_EQ(Logged("request app-open app-open-tier-3"), 1);
  manager().loaded = false;
  // Now all three tiers fail: nothing is loaded, yet the index still returns to 1 and does not run
  // past the last tier.
  network->failLoads = 3;
  manager().LoadAd();
  Frames(5);
  EXPECT_FALSE(manager().loaded);
  EXPECT_EQ(manager().tierIndex, 1);
  EXPECT_EQ(Logged("request app-open app-open-tier-3"), 2);
}

TEST_F(AdControllerTest, ShownOnItsFirstLoadWhenTheLauncherSaysSo) {
  // Set before the network starts, because the first load to come in is what uses it. No pause and
  // return is sent here, so the show comes from the load alone.
  AppOpenAdManager::Instance().showOnOpen = true;
  second->Initialise();
  RunFor(1.1);
  EXPECT_EQ(AppOpenAdManager::Instance().shown, 1);
  EXPECT_FALSE(AppOpenAdManager::Instance().showOnOpen) << "only the first one";
}

TEST_F(AdControllerTest, TheSecondNetworkStartsAfterASecondOfGameTimeOrTwoRealWhenPaused) {
  struct Case {
    float timeScale;
    double realSeconds;
  } cases[] = {{1, SecondAdNetwork::kStartGameSeconds},
               {0, SecondAdNetwork::kStartRealSecondsWhenPaused}};
  for (const Case& c : cases) {
    // Lets the second case start the same network again. Each case then looks 0.1 seconds before
    // its delay and 0.1 seconds after it.
    second->initialised = false;
    Time::SetTimeScale(c.timeScale);
    bool started = false;
    second->Initialise([&] { started = true; });
    RealSeconds(c.realSeconds - 0.1);
    EXPECT_FALSE(started) << c.timeScale;
    RealSeconds(0.2);
    EXPECT_TRUE(started) << c.timeScale;
  }
  // The second case leaves time stopped, so the normal scale is put back.
  Time::SetTimeScale(1);
}

TEST_F(AdControllerTest, OneBannerRequestAtATimeAndTheStripShowsWhenItLoads) {
  second->Initialise();
  RunFor(1.1);
  second->ShowBanner();
  // This comes while the first request is still loading and must not send another.
  second->ShowBanner();
  EXPECT_EQ(Logged("request banner"), 1);
  Frames(1);
  EXPECT_EQ(network->bannerShowing(), Kind::banner);
  // Hiding takes the strip off the screen but keeps the loaded view, so the next show needs
  // neither a new request nor a frame to wait.
  second->HideBanner();
  EXPECT_EQ(network->bannerShowing(), std::nullopt);
  second->ShowBanner();
  EXPECT_EQ(Logged("request banner"), 1) << "the loaded view is shown again";
  EXPECT_EQ(network->bannerShowing(), Kind::banner);
}

TEST_F(AdControllerTest, TheMediationBannerCanBeHiddenAndRevealedOnlyWhileItIsShowing) {
  EXPECT_FALSE(controller->SetBannerVisible(Kind::adaptiveBanner, false)) << "none requested yet";
  controller->ShowBanner(Kind::adaptiveBanner);
  EXPECT_FALSE(controller->SetBannerVisible(Kind::adaptiveBanner, false)) << "still loading";
  Frames(1);
  ASSERT_EQ(network->bannerShowing(), Kind::adaptiveBanner);
  EXPECT_TRUE(network->bannerVisible());

  EXPECT_FALSE(controller->SetBannerVisible(Kind::banner, false)) << "another kind is showing";
  EXPECT_TRUE(network->bannerVisible());
  EXPECT_TRUE(controller->SetBannerVisible(Kind::adaptiveBanner, false));
  EXPECT_FALSE(network->bannerVisible());
  EXPECT_EQ(network->bannerShowing(), Kind::adaptiveBanner) << "concealed, still showing";
  EXPECT_TRUE(controller->SetBannerVisible(Kind::adaptiveBanner, true));
  EXPECT_TRUE(network->bannerVisible());

  controller->SetBannerVisible(Kind::adaptiveBanner, false);
  controller->HideBanner(Kind::adaptiveBanner);
  EXPECT_FALSE(controller->SetBannerVisible(Kind::adaptiveBanner, true)) << "hidden on request";
  EXPECT_FALSE(network->bannerVisible());
  controller->ShowBanner(Kind::adaptiveBanner);
  EXPECT_TRUE(network->bannerVisible()) << "a banner shown anew is drawn";
  // Only the changes that were accepted are logged: two conceals and one reveal. The refused calls
  // add nothing, and neither does the final ShowBanner, although it makes the concealed banner
  // visible again.
  EXPECT_EQ(Logged("conceal adaptive banner"), 2);
  EXPECT_EQ(Logged("reveal adaptive banner"), 1);
}

}  // namespace
}  // namespace cs::test
