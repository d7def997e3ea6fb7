// The game controller's start-up decisions and its timed frame steps, on the game scene.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "customers/StandingCashier.h"
#include "floor/InteractableObjects.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"
#include "services/MyAdsFunctions.h"

namespace cs::test {
namespace {

// Each test stores the settings it needs before calling Start, because the controller reads them
// in its first frame. The test then moves time on by frames and checks the stored settings, the
// scene's objects or the moment something happened.
class GameScene : public RuntimeFixture {
 protected:
  GameScene() { DataDir::Set(dataDir.path()); }
  ~GameScene() override { DataDir::Reset(); }
  // Being a member, the directory exists before the constructor's body takes its path, and it is
  // destroyed only after the destructor's body has reset DataDir.
  TempDir dataDir;
  // Builds the scene and runs its first frame (start-up happens there).
  GameManager& Start() {
    rt.ReplaceScene(content::BuildGamePlayScene);
    Frames(1);
    // A second call in the same test replaces the scene, so a reference returned by an earlier
    // call must not be used after it.
    return *GameManager::instance;
  }
  static std::string BadgeText(GameManager& gm) {
    return gm.cashier->cashierStanding->GetComponent<StandingCashier>()->timeText->text;
  }
  // Frames at 60 per real second until the predicate holds; returns how many ran.
  int FramesUntil(const std::function<bool()>& done, int limit = 100000) {
    int n = 0;
    // The predicate is asked before each frame, so a condition that already holds returns 0.
    // Reaching the limit is not reported as a failure; callers find out from the time, count or
    // state they check next. The default limit is about 1,666 seconds at 60 frames each.
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(GameScene, AFreshInstallStartsTheTutorialWithAHundredInTheTill) {
  GameManager& gm = Start();
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("PREF_MONEY_COUNT"), 100);
  EXPECT_EQ(SettingsStore::GetInt("daycounter"), 1);
  // The key's presence is checked apart from its value, so that the 0 read next is known to have
  // been stored.
  EXPECT_TRUE(SettingsStore::HasKey("doubleSpeed"));
  EXPECT_EQ(SettingsStore::GetInt("doubleSpeed"), 0);
  EXPECT_TRUE(gm.run->isTutorial);
  EXPECT_TRUE(gm.storeClock->clockRunning);
  EXPECT_EQ(gm.customerPool->customerEnableTime, 35);
  EXPECT_TRUE(gm.IsInvoking("ClearingData"));
  EXPECT_TRUE(gm.IsInvoking("RemoveAllData"));
  EXPECT_FALSE(UIManager::instance->storeBasketButton->activeSelf());
  EXPECT_FALSE(gm.tutorial->tutorialDisablingThings->activeSelf());
  EXPECT_FALSE(UIManager::instance->_joyStick->activeSelf());
  for (auto& b : UIManager::instance->upperButtons) EXPECT_FALSE(b->interactable);
  EXPECT_EQ(gm.storeClock->saveFilePath, (dataDir / "playerFile.json").string());
  RunFor(2.1);
  EXPECT_FALSE(gm.IsInvoking("ClearingData"));
}

// The starting hundred depends on the key being absent, not on the amount: a player who spent
// everything and starts again still has 0.
TEST_F(GameScene, AStoredBalanceOfZeroIsNotTopedUp) {
  SettingsStore::SetFloat("PREF_MONEY_COUNT", 0);
  Start();
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("PREF_MONEY_COUNT"), 0);
}

// The two stored flags before start-up, the kind of run they should lead to, and the flags as
// start-up should leave them.
struct RunCase {
  int tuts, tutsDone;
  bool tutorial;
  int tutsAfter, tutsDoneAfter;
};

class RunDecision : public GameScene, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunDecision, TutorialOrNormalFollowsTheTwoFlags) {
  const RunCase& c = GetParam();
  SettingsStore::SetInt("tuts", c.tuts);
  SettingsStore::SetInt("tutsDone", c.tutsDone);
  // Stored as on, so that the 0 expected at the end shows that start-up switched it off.
  SettingsStore::SetInt("doubleSpeed", 1);
  GameManager& gm = Start();
  EXPECT_EQ(gm.run->isTutorial, c.tutorial);
  EXPECT_EQ(SettingsStore::GetInt("tuts"), c.tutsAfter);
  EXPECT_EQ(SettingsStore::GetInt("tutsDone"), c.tutsDoneAfter);
  EXPECT_EQ(gm.IsInvoking("ClearingData"), c.tutorial);
  EXPECT_EQ(UIManager::instance->storeBasketButton->activeSelf(), !c.tutorial);
  // The drag hint waits for the opening picture to be closed; a normal run never shows it.
  EXPECT_FALSE(gm.tutorial->draggingRightLeft->activeSelf());
  EXPECT_EQ(UIManager::instance->upperButtons.front()->interactable, !c.tutorial);
  EXPECT_EQ(SettingsStore::GetInt("doubleSpeed"), 0);  // every run starts at normal speed
}

// Only 0/0 gives the tutorial, and it leaves both flags at 0. One flag is enough for a normal run,
// and start-up then sets the other, so 1/0 and 0/1 both end as 1/1.
INSTANTIATE_TEST_SUITE_P(, RunDecision,
                         ::testing::Values(RunCase{0, 0, true, 0, 0}, RunCase{1, 0, false, 1, 1},
                                           RunCase{0, 1, false, 1, 1}, RunCase{1, 1, false, 1, 1}));

TEST_F(GameScene, TheCustomerStayLimitRisesAtLevelTwenty) {
  // The two values lie on either side of the boundary. They are stored levels, which count from 0,
  // so the HUD shows 20 and 21 for them.
  for (auto [level, limit] : {std::pair{19, 35.f}, std::pair{20, 60.f}}) {
    SettingsStore::SetInt("_level", level);
    EXPECT_EQ(Start().customerPool->customerEnableTime, limit) << "level " << level;
  }
}

TEST_F(GameScene, TheExpansionBarricadesGoOnlyWithLevelTwentyAndTheService) {
  // The first case meets both conditions; each of the others lacks one: 19 is a level short, and
  // 25 has the level but not the service.
  for (auto [level, service, open] :
       {std::tuple{20, 1, true}, std::tuple{19, 1, false}, std::tuple{25, 0, false}}) {
    SettingsStore::SetInt("_level", level);
    SettingsStore::SetInt("_service2", service);
    GameManager& gm = Start();
    for (auto& b : gm.expansion->thingsToDisable)
      EXPECT_EQ(b->activeSelf(), !open) << level << "/" << service;
  }
}

struct CashierCase {
  int service1, cashierOn, cashierOnAD;
  bool standing, adCashier;
};

class CashierRestore : public GameScene, public ::testing::WithParamInterface<CashierCase> {};

TEST_P(CashierRestore, ACashierOnDutyComesBackAtStart) {
  const CashierCase& c = GetParam();
  SettingsStore::SetInt("_service1", c.service1);
  SettingsStore::SetInt("cashierOn", c.cashierOn);
  SettingsStore::SetInt("cashierOnAD", c.cashierOnAD);
  // Despite the key's name the value is in seconds: 500 is a shift with 8 minutes 20 seconds left.
  SettingsStore::SetFloat("totalTimeInMinutes", 500);
  GameManager& gm = Start();
  EXPECT_EQ(gm.cashier->cashierStanding->activeSelf(), c.standing);
  EXPECT_EQ(gm.cashier->isCashier, c.standing);
  EXPECT_EQ(gm.cashier->adCashier, c.adCashier);
  // The stored time belongs to the paid shift, so it is not compared for the ad cashier. The
  // tolerance covers the first frame, which has already taken about 0.017 seconds off.
  if (c.standing && !c.adCashier) {
    EXPECT_NEAR(gm.cashier->totalTimeInMinutes, 500, 0.1);
  }
}

// Either duty flag brings the cashier back, whatever the service says; in the last case the
// service is there but both flags are 0, so nobody stands at the desk.
INSTANTIATE_TEST_SUITE_P(
    , CashierRestore,
    ::testing::Values(CashierCase{1, 1, 0, true, false}, CashierCase{1, 0, 1, true, true},
                      CashierCase{0, 0, 1, true, true},  // the ad cashier resumes without service
                      // a paid shift hired without the service (after an ad shift from level 6)
                      CashierCase{0, 1, 0, true, false}, CashierCase{1, 0, 0, false, false}));

TEST_F(GameScene, TheAdvertisementCashierResumesWithItsTimeLeftAndLeavesAtTheEnd) {
  SettingsStore::SetInt("cashierOnAD", 1);
  // This key holds the time already served, not the time left: 150 seconds of a 180-second shift
  // leave the 30 checked below.
  SettingsStore::SetFloat("adCashierTime", 150);
  rt.ReplaceScene(content::BuildGamePlayScene);
  rt.Step(0.f);  // start-up only
  GameManager& gm = *GameManager::instance;
  EXPECT_FLOAT_EQ(gm.cashier->totalTimeCashier, 30);
  Frames(1);
  // One frame leaves about 29.98 seconds, and the badge drops the fraction.
  EXPECT_EQ(BadgeText(gm), "00:29");
  EXPECT_NEAR(SettingsStore::GetFloat("adCashierTime"), 150 + 1.f / 60, 1e-3);
  int frames = FramesUntil([&] { return !gm.cashier->adCashier; });
  EXPECT_NEAR(frames, 30 * 60, 2);
  EXPECT_FALSE(gm.cashier->isCashier);
  EXPECT_FALSE(gm.cashier->cashierStanding->activeSelf());
  // The stored time and the flag are both cleared at the end, so the next start does not bring
  // this cashier back.
  EXPECT_EQ(SettingsStore::GetFloat("adCashierTime"), 0);
  EXPECT_EQ(SettingsStore::GetInt("cashierOnAD"), 0);
}

TEST_F(GameScene, TheCashierHiredForMoneyCountsDownItsShift) {
  SettingsStore::SetInt("_service1", 1);
  SettingsStore::SetInt("cashierOn", 1);
  SettingsStore::SetFloat("totalTimeInMinutes", 840);
  GameManager& gm = Start();
  // 840 seconds would read 14:00, but the first frame has already taken the count just below that.
  // The same fraction makes it 12:59 a minute later.
  EXPECT_EQ(BadgeText(gm), "13:59");
  RunFor(60);
  EXPECT_EQ(BadgeText(gm), "12:59");
  EXPECT_NEAR(SettingsStore::GetFloat("totalTimeInMinutes"), 780, 0.1);
  // About 780 seconds remain, some 46,800 frames, which fits within the default limit.
  FramesUntil([&] { return !gm.cashier->cashierStanding->activeSelf(); });
  EXPECT_NEAR(rt.time().time, 840, 0.5);  // the shift counts down in float seconds
  EXPECT_FALSE(gm.cashier->isCashier);
}

// The ads facade is a member, so it exists before Start builds the scene that uses it, and
// surviving scene loads keeps the reference valid. With tutsDone stored, start-up chooses a normal
// run.
class PacedAdvertisement : public GameScene {
 protected:
  MyAdsFunctions& ads = MakeAds();
  void SetUp() override { SettingsStore::SetInt("tutsDone", 1); }
  static MyAdsFunctions& MakeAds() {
    auto& go = GameObject::Create("Ads");
    go.dontDestroyOnLoad = true;  // the facade outlives scene loads
    return go.AddComponent<MyAdsFunctions>();
  }
};

TEST_F(PacedAdvertisement, TheCountdownShowsFrom116SecondsAndTheAdComesAt120) {
  GameManager& gm = Start();
  EXPECT_EQ(ads.bannersShown, 1);
  FramesUntil([&] { return gm.ads->adsCounter->activeSelf(); });
  EXPECT_NEAR(rt.time().time, 116, 0.05);
  Frames(1);
  // Slightly less than four seconds are left here, and only whole seconds are shown.
  EXPECT_EQ(gm.ads->adsCounterText->text, "3");
  EXPECT_EQ(ads.interstitialsRequested, 0);
  FramesUntil([&] { return ads.interstitialsRequested > 0; });
  EXPECT_NEAR(rt.time().time, 120, 0.05);
  EXPECT_FALSE(gm.ads->adsCounter->activeSelf());
  // The wait begins again after an advertisement, so another 120 seconds bring one more request
  // and not several.
  RunFor(120);
  EXPECT_EQ(ads.interstitialsRequested, 2);
}

TEST_F(PacedAdvertisement, DoubleSpeedHalvesTheRealWait) {
  GameManager& gm = Start();
  // This has to come after Start, which sets the key back to 0. The next frame turns the stored
  // switch into the time scale.
  SettingsStore::SetInt("doubleSpeed", 1);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2);
  int frames = FramesUntil([&] { return ads.interstitialsRequested > 0; });
  EXPECT_NEAR(frames, 60 * 60, 3);  // 120 s of game time in one real minute
  SettingsStore::SetInt("doubleSpeed", 0);
  // The interstitial closes on the next frame and gives back the double speed it found; the
  // frame after that applies the switch.
  Frames(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  (void)gm;
}

TEST_F(PacedAdvertisement, AFreeBoxOnOfferCountsDownAndGoesAfterSixtySeconds) {
  GameManager& gm = Start();
  auto& box = GameObject::Create("AdBox");
  auto& item = box.AddComponent<InteractableObjects>();
  auto& label = GameObject::Create("adsRemainingTimeText", &box.transform()).AddComponent<Text>();
  item.adsRemainingTimeText = Ref<Text>(label);
  // The offer is put in place by hand, with its box, label, flag and position marker, so its
  // minute starts now instead of after a wait.
  gm.offers->adsBoxInstantiated = Ref<GameObject>(box);
  gm.offers->delivered = true;
  gm.offers->randomlyInstantiatedPosition->GetChild(0).gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(label.text, "00:59");
  // The box is destroyed when the offer ends. A Ref then compares equal to null, while the plain
  // references to the box and its label must no longer be used.
  Ref<GameObject> offered(box);
  FramesUntil([&] { return offered == nullptr; });
  EXPECT_NEAR(rt.time().time, 60, 0.05);
  EXPECT_FALSE(gm.offers->delivered);
  EXPECT_FALSE(gm.offers->randomlyInstantiatedPosition->GetChild(0).gameObject().activeSelf());
  // The next offer is placed 120 s after the previous one began.
  FramesUntil([&] { return gm.offers->randomlyInstantiatedTime < 1 && rt.time().time > 100; });
  // The new placing is recognised by its timer dropping below 1; the wait also asks for more than
  // 100 seconds, so a low reading before that cannot end it early.
  EXPECT_NEAR(rt.time().time, 120, 0.05);
}

TEST_F(GameScene, TheDragHintGoesAfterASecondOfDraggingOutsideTheJoystick) {
  GameManager& gm = Start();
  ASSERT_TRUE(gm.run->isTutorial);
  // Closing the opening picture is what lets the drag hint appear.
  gm.LastImageDone();
  auto& input = InputState::Get();
  Rect joystick = gm.tutorial->m_JoyStickArea->screenRect();
  input.touches = {Touch{0, joystick.center(), {}, TouchPhase::Moved}};
  for (int i = 0; i < 120; ++i) {
    // The phase is set again before each frame so that the touch counts as moving throughout.
    // These two seconds would be enough to remove the hint, but inside the joystick's area they
    // add nothing to tutsTimer.
    input.touches[0].phase = TouchPhase::Moved;
    Frames(1);
  }
  EXPECT_TRUE(gm.tutorial->draggingRightLeft->activeSelf());
  EXPECT_FLOAT_EQ(gm.tutorial->tutsTimer, 0);
  input.touches.clear();
  input.PressMouse(1);
  // 70 frames are about 1.17 seconds, just over the second of dragging that the hint needs.
  Frames(70);
  EXPECT_FALSE(gm.tutorial->draggingRightLeft->activeSelf());
  EXPECT_TRUE(gm.IsPointerOverJoystickArea(joystick.center()));
  EXPECT_FALSE(gm.IsPointerOverJoystickArea({joystick.xMax() + 5, joystick.y}));
}

TEST_F(GameScene, TheAdmissionTimerFiresOnceThePeriodHasPassed) {
  GameManager& gm = Start();
  int calls = 0;
  std::vector<int64_t> firedAt;
  for (int f = 0; f < 60 * 7; ++f) {
    // No frames run in this loop, so the test supplies the frame time that TimerDelay adds up.
    rt.time().deltaTime = 1.f / 60;
    gm.TimerDelay([&] {
      ++calls;
      firedAt.push_back(f);
    });
  }
  // With one firing about every 122 calls, 420 calls hold three; a fourth would need about 488.
  // The assertion stops the test here if the list is too short to index.
  ASSERT_EQ(calls, 3);
  EXPECT_NEAR(firedAt[1] - firedAt[0], 122, 1);  // 2 s of accumulation, a frame over, one to fire
}

TEST_F(GameScene, AMissingSoundTableIsLoggedAndPlayGoesOn) {
  GameManager& gm = Start();
  rt.Destroy(*gm.sounds);
  Frames(1);
  // The capture begins after the table is gone and a frame has passed, so the message found must
  // come from the click itself.
  LogCapture capture;
  gm.ButtonClickSound();
  EXPECT_TRUE(capture.Contains("Sound Manager not found in Button Click Sound"));
}

TEST_F(GameScene, OnlyTheFirstControllerIsPublished) {
  GameManager& first = Start();
  auto& second = GameManager::Install(GameObject::Create("Another"));
  EXPECT_EQ(GameManager::instance.get(), &first);
  EXPECT_NE(&second, &first);
  // The first controller belonged to the scene being replaced, yet a controller must still be
  // published afterwards.
  rt.ReplaceScene(content::BuildGamePlayScene);
  EXPECT_NE(GameManager::instance.get(), nullptr);
}

}  // namespace
}  // namespace cs::test
