// The cashier candidates on the game scene: when they are offered, the hiring panel they open,
// hiring one for money, and the shift of the one who stands at the desk.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "core/Money.h"
#include "customers/Cashier.h"
#include "customers/HiringPanel.h"
#include "customers/StandingCashier.h"
#include "game/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

// Plays the hiring flow in the real game scene: stored settings choose the starting state, the
// player object is moved and panel buttons are pressed, and results are read back from scene
// objects and the same settings. A test first writes any extra settings, then calls Start, since
// the accessors reach everything through the GameManager instance that the scene creates.
// Simulated time then carries candidates in, opens the panel and runs the shift. Each test stores
// its values in its own temporary directory.
class Hiring : public RuntimeFixture {
 protected:
  Hiring() { DataDir::Set(dataDir.path()); }
  // The destructor body runs before dataDir is destroyed, so storage stops pointing at the
  // directory before it goes.
  ~Hiring() override { DataDir::Reset(); }
  TempDir dataDir;

  // A normal run at `level` with `money` in the till, the service owned or not.
  GameManager& Start(int level, float money, bool service) {
    // These values go in before the scene is built, so the run starts from them. Other keys are
    // left alone, which lets a test set a shift in progress before calling Start.
    SettingsStore::SetInt("tutsDone", 1);
    SettingsStore::SetInt("_level", level);
    SettingsStore::SetInt("_service1", service ? 1 : 0);
    SettingsStore::SetFloat("PREF_MONEY_COUNT", money);
    rt.ReplaceScene(content::BuildGamePlayScene);
    Frames(1);
    return *GameManager::instance;
  }
  // Looked up anew on every call, so the accessors follow the new scene when a test calls Start
  // again.
  static CashierDuty& Duty() { return *GameManager::instance->cashier; }
  static Cashier& Cash() { return *Duty().cashier; }
  static Cashier& Ad() { return *Duty().cashierOnAd; }
  // Both candidates use this one panel: it is reached through the cash candidate even when the ad
  // candidate opened it.
  static HiringPanel& Panel() { return *Cash().hiringPanel->GetComponent<HiringPanel>(); }
  static bool PanelShown() { return Cash().hiringPanel->activeSelf(); }
  static float Money() { return SettingsStore::GetFloat("PREF_MONEY_COUNT"); }
  static std::string Badge() {
    return Duty().cashierStanding->GetComponent<StandingCashier>()->timeText->text;
  }

  // The condition is checked before the first frame, so 0 comes back if it already holds. Reaching
  // the limit, 3600 frames or one minute at 60 a second, is not reported as a failure; callers
  // must check the condition again.
  int FramesUntil(const std::function<bool()>& done, int limit = 60 * 60) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  // A failed ASSERT here leaves only this helper, not the calling test, though the test is still
  // marked as failed.
  void WaitForOffers() {
    FramesUntil([] { return Cash().OfferOpen() && Ad().OfferOpen(); });
    ASSERT_TRUE(Cash().OfferOpen());
    ASSERT_TRUE(Ad().OfferOpen());
  }
  // The player steps up to a candidate (into its trigger) or far away from both.
  static void PlayerAt(Vector3 p) { GameObject::Find("Player")->transform().SetPosition(p); }
  static void PlayerBy(Cashier& c) {
    PlayerAt(c.transform().position() + c.transform().forward() * 1.3f);
  }
  static void PlayerAway() { PlayerAt({-4, 0, 10}); }
  // Up to the candidate, and the panel opens half a second later.
  void OpenPanel(Cashier& c) {
    PlayerBy(c);
    RunFor(0.7);
    ASSERT_TRUE(PanelShown());
  }
};

TEST_F(Hiring, CandidatesAreOfferedFromLevelTwoAndWithTheServiceOwned) {
  struct Case {
    const char* what;
    int level;
    bool service;
    // Run after Start to change the state mid-game; left empty when the starting state is the
    // whole case.
    std::function<void(GameManager&)> then;
    bool cash, ad;
  };
  const Case cases[] = {
      {"a new store", 1, false, {}, false, false},
      {"level 2 reached", 1, false, [](GameManager& gm) { gm.progression->LevelReached(2); }, false,
       true},
      {"started with the service owned", 7, true, {}, true, true},
      {"the service taken into use at level 7", 7, true,
       [](GameManager& gm) {
         SettingsStore::SetInt("ownCashier", 0);
         gm.licences->TakeCashierIntoUse();
       },
       true, true},
  };
  for (const Case& c : cases) {
    // A row with both the service and an action must start without the service, otherwise it would
    // only repeat the row above it. The service is then switched on just before the action.
    GameManager& gm = Start(c.level, 100, c.service && !c.then);
    if (c.then) {
      if (c.service) SettingsStore::SetInt("_service1", 1);
      c.then(gm);
    }
    // Long enough for a candidate to walk in, so that a closed offer means nobody came rather than
    // not yet.
    RunFor(12);
    EXPECT_EQ(Cash().OfferOpen(), c.cash) << c.what;
    EXPECT_EQ(Ad().OfferOpen(), c.ad) << c.what;
    rt.DestroyAll();
  }
}

TEST_F(Hiring, LevelSixPointsAtTheStoreBasketOnce) {
  GameManager& gm = Start(5, 100, false);
  GameObject& hand = *Duty().storeBasketHand;
  ASSERT_FALSE(hand.activeSelf());
  gm.progression->LevelReached(6);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_EQ(SettingsStore::GetInt("disableHand"), 1);
  // Hidden by the test itself, so only a second showing could make it active again.
  hand.SetActive(false);
  gm.progression->LevelReached(6);
  EXPECT_FALSE(hand.activeSelf()) << "the hand is shown once";
}

TEST_F(Hiring, TheIconOverAWaitingCandidateFacesTheCamera) {
  Start(7, 100, true);
  WaitForOffers();
  PlayerAt({0, 0, 8});
  Frames(2);
  Transform& icon = Cash().hireImage->transform();
  Vector3 toCamera = Camera::main()->transform().position() - icon.position();
  toCamera.y = 0;
  // The badge is read from behind its forward axis.
  EXPECT_LT(Vector3::Dot(icon.forward(), toCamera.normalized()), -0.99f);
}

TEST_F(Hiring, ThePanelOpensHalfASecondAfterWalkingUpAndNotAfterWalkingAway) {
  Start(7, 100, true);
  WaitForOffers();
  PlayerBy(Cash());
  // Shorter than the half second, so the player leaves with the opening still pending, and the
  // full second that follows would reveal it if it were not cancelled.
  RunFor(0.3);
  EXPECT_FALSE(PanelShown());
  PlayerAway();
  RunFor(1);
  EXPECT_FALSE(PanelShown()) << "the panel opened after the player had left";
  // Walking up again and again: each button still does its action once.
  for (int i = 0; i < 3; ++i) {
    OpenPanel(Cash());
    PlayerAway();
    RunFor(0.2);
    EXPECT_FALSE(PanelShown());
  }
  OpenPanel(Cash());
  EXPECT_EQ(Panel().objectiveText->text, Cashier::kCashOffer);
  // This is the fourth opening by the cash candidate. Listeners added on each opening without
  // clearing the old ones would count 4 here, and one press would hire four times.
  EXPECT_EQ(Panel().hire->onClick.size(), 1u);
  EXPECT_EQ(Panel().rejectButton->onClick.size(), 1u);
  EXPECT_EQ(Panel().closeButton->onClick.size(), 1u);
  ASSERT_TRUE(Panel().closeButton->Press());
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Cash().OfferOpen());
  OpenPanel(Ad());
  EXPECT_EQ(Panel().objectiveText->text, Cashier::kAdOffer);
}

TEST_F(Hiring, HiredForExactlyItsPriceTheCashierTakesTheDeskAndTheOtherLeaves) {
  Start(6, 150, true);
  WaitForOffers();
  // The money given to Start equals this price, so the test depends on it: 150 - 150 leaves 0.
  ASSERT_EQ(Cash().cost, 150);
  // A starting value other than 0 shows that the price is added to the spending: 20 + 150 = 170.
  SettingsStore::SetFloat("amountused", 20);
  OpenPanel(Cash());
  ASSERT_TRUE(Panel().hire->Press());
  EXPECT_TRUE(money::Same(Money(), 0));
  EXPECT_TRUE(money::Same(SettingsStore::GetFloat("amountused"), 170));
  EXPECT_EQ(SettingsStore::GetInt("cashierOn"), 1);
  // Despite the key's name the value is in seconds: 840 / 60 gives the 14:00 on the badge.
  EXPECT_EQ(SettingsStore::GetFloat("totalTimeInMinutes"), 840);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Ad().reject);
  PlayerAway();
  FramesUntil([] { return Duty().cashierStanding->activeSelf(); });
  ASSERT_TRUE(Duty().cashierStanding->activeSelf());
  EXPECT_FALSE(Cash().gameObject().activeSelf());
  Frames(1);
  for (const Ref<MeshRenderer>& part :
       Duty().cashierStanding->GetComponent<StandingCashier>()->material)
    EXPECT_EQ(part->sharedMaterial, Cash().materialTex) << "the standing cashier's shirt";
  EXPECT_EQ(Badge(), "14:00");
  // 4.9 and then 0.2 seconds straddle the moment, about 5 seconds after appearing, when the
  // cashier takes the desk and the countdown starts.
  RunFor(4.9);
  EXPECT_FALSE(Duty().isCashier);
  EXPECT_EQ(Badge(), "14:00") << "the shift ran before the cashier took the desk";
  RunFor(0.2);
  EXPECT_TRUE(Duty().isCashier);
  RunFor(60);
  // The shift had already run about 0.1 seconds, so after 60 more some 779.9 remain, which the
  // badge cuts down to 12:59.
  EXPECT_EQ(Badge(), "12:59");
  EXPECT_NEAR(SettingsStore::GetFloat("totalTimeInMinutes"), 780, 0.2);
  // The turned-away candidate has walked back out and is gone.
  EXPECT_FALSE(Ad().gameObject().activeSelf());
}

TEST_F(Hiring, ShortOfThePriceOnlyTheNotEnoughMoneyPopUpShows) {
  // One cent under the price of 150.
  Start(6, 149.99f, true);
  WaitForOffers();
  SettingsStore::SetFloat("amountused", 20);
  OpenPanel(Cash());
  ASSERT_TRUE(Panel().hire->Press());
  EXPECT_TRUE(Panel().notEnoughMoney->activeSelf());
  EXPECT_TRUE(money::Same(Money(), 149.99));
  EXPECT_TRUE(money::Same(SettingsStore::GetFloat("amountused"), 20));
  EXPECT_EQ(SettingsStore::GetInt("cashierOn"), 0);
  RunFor(10);
  EXPECT_TRUE(Cash().OfferOpen());
  EXPECT_TRUE(Ad().OfferOpen());
  EXPECT_FALSE(Duty().cashierStanding->activeSelf());
}

TEST_F(Hiring, AnAdShiftEndsWithBothOffersFromLevelSixAndNoneBelow) {
  for (auto [level, offered] : {std::pair{3, false}, std::pair{6, true}}) {
    SettingsStore::SetInt("cashierOnAD", 1);
    // This time counts up, unlike the hired shift's. From 178 the shift is still on after Start
    // and over within the next 3 seconds. Both keys are set again for each level because the first
    // pass has used up its shift.
    SettingsStore::SetFloat("adCashierTime", 178);
    Start(level, 100, false);
    EXPECT_TRUE(Duty().isCashier);
    RunFor(3);
    EXPECT_FALSE(Duty().cashierStanding->activeSelf());
    RunFor(12);
    EXPECT_EQ(Ad().OfferOpen(), offered) << "level " << level;
    EXPECT_EQ(Cash().OfferOpen(), offered) << "level " << level;
    if (!offered) {
      EXPECT_FALSE(Ad().gameObject().activeSelf());
    }
    rt.DestroyAll();
  }
}

TEST_F(Hiring, TheServiceBoughtDuringAnAdShiftOffersBothOnlyWhenTheShiftEnds) {
  SettingsStore::SetInt("cashierOnAD", 1);
  SettingsStore::SetFloat("adCashierTime", 100);
  GameManager& gm = Start(7, 100, false);
  SettingsStore::SetInt("_service1", 1);
  gm.licences->TakeCashierIntoUse();
  // The watched time goes from 100 to about 110 here, still mid-shift; the later 75 seconds bring
  // it to about 185, past the end.
  RunFor(10);
  EXPECT_TRUE(Duty().cashierStanding->activeSelf()) << "the watched shift ended early";
  EXPECT_TRUE(Duty().adCashier);
  EXPECT_FALSE(Cash().gameObject().activeSelf());
  EXPECT_FALSE(Ad().gameObject().activeSelf());
  RunFor(75);
  EXPECT_FALSE(Duty().cashierStanding->activeSelf());
  RunFor(12);
  EXPECT_TRUE(Cash().OfferOpen());
  EXPECT_TRUE(Ad().OfferOpen());
}

TEST_F(Hiring, ThePlayerAtTheDeskKeepsItUntilLeavingAndTheShiftRunsFromThen) {
  Start(7, 100, false);
  bool playerAtDesk = true;
  // The hook reads the local flag by reference, so changing the flag takes the player off the desk
  // without moving the player object.
  Duty().playerAtDesk = [&] { return playerAtDesk; };
  SettingsStore::SetInt("cashierOn", 1);
  Duty().cashierStanding->SetActive(true);  // a hired cashier arrives
  // Well past the 5 seconds a cashier needs when the desk is free, so only the player is holding
  // the shift back.
  RunFor(8);
  EXPECT_FALSE(Duty().isCashier);
  EXPECT_FLOAT_EQ(Duty().RemainingSeconds(), 840);
  playerAtDesk = false;
  Frames(2);
  EXPECT_TRUE(Duty().isCashier);
  RunFor(2);
  EXPECT_NEAR(Duty().RemainingSeconds(), 838, 0.1);
}

TEST_F(Hiring, AtDoubleSpeedAShiftRunsInHalfTheRealTime) {
  SettingsStore::SetInt("cashierOn", 1);
  SettingsStore::SetFloat("totalTimeInMinutes", 600);
  Start(7, 100, false);
  SettingsStore::SetInt("doubleSpeed", 1);
  // Lets the new speed take hold, so that both readings are taken at double speed.
  Frames(2);
  float before = Duty().RemainingSeconds();
  Frames(60);  // one real second
  // 60 frames are one real second and so 2 seconds of shift; the tolerance is a little more than
  // one frame's share, 2/60.
  EXPECT_NEAR(before - Duty().RemainingSeconds(), 2, 0.05);
}

}  // namespace
}  // namespace cs::test
