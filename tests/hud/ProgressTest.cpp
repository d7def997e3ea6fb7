// Money, experience, levels, energy and double speed on the game scene's HUD.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "core/Money.h"
#include "core/Pref.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

// Both tutorial flags are stored before the scene is built, so the tests begin in a normal run.
// They change progress through the stored settings and the components' own calls, then compare the
// store with what the HUD shows. Some texts follow only on the next frame, and timers need time to
// run, which is why frames are stepped between a change and its check.
class Progress : public RuntimeFixture {
 protected:
  Progress() {
    DataDir::Set(dataDir.path());
    SettingsStore::SetInt("tuts", 1);
    SettingsStore::SetInt("tutsDone", 1);
  }
  ~Progress() override { DataDir::Reset(); }
  GameManager& Start() {
    rt.ReplaceScene(content::BuildGamePlayScene);
    Frames(1);
    return *GameManager::instance;
  }
  // XP earned at the checkout, as it adds it.
  static void Sell(GameManager& gm, float xp) {
    // The new total is stored first because IncreaseFillAmount takes no amount and works from the
    // store. When the level rises, it sets this key back to 0.
    SettingsStore::SetFloat("XP", SettingsStore::GetFloat("XP") + xp);
    gm.progression->IncreaseFillAmount();
  }
  static std::string Information() {
    const std::string* text = UIManager::instance->visibleInformation();
    // A null pointer means that no message is on show; the placeholder text lets tests compare
    // that state like any other.
    return text ? *text : "(hidden)";
  }
  TempDir dataDir;
};

TEST_F(Progress, AFreshInstallShowsAHundredLevelOneAnEmptyBarAndFullEnergy) {
  GameManager& gm = Start();
  EXPECT_EQ(gm.progression->canvasTextMoney->text, "100.00$");
  // The stored level starts at 0 and is shown one higher.
  EXPECT_EQ(gm.progression->levelText->text, "1");
  EXPECT_EQ(gm.progression->levelImage->fillAmount, 0);
  EXPECT_EQ(gm.energyMeter->energy->text, "100");
  EXPECT_EQ(SettingsStore::GetInt("energyfill"), 1);
  Prefs::Pref::DecreaseFloatPref(Prefs::Pref::PREF_MONEY_COUNT, 87.5f);
  // The money text catches up with the store during a frame, not at the moment of the change.
  Frames(1);
  EXPECT_EQ(gm.progression->canvasTextMoney->text, "12.50$");
}

TEST_F(Progress, TheLevelRisesWhenTheBarReachesEightyPercentOfItsSize) {
  // Stored level -> XP of the next level-up (40 x level + 80).
  const std::pair<int, float> table[] = {{0, 80},  {1, 120},  {2, 160},
                                         {5, 280}, {19, 840}, {20, 880}};
  for (auto [level, threshold] : table) {
    SCOPED_TRACE(level);
    SettingsStore::SetInt("_level", level);
    SettingsStore::SetFloat("XP", 0);
    GameManager& gm = Start();
    // This is the size of the bar. At level 5 it is 350, and 80 percent of that is the 280 in the
    // table.
    EXPECT_EQ(gm.progression->levlValue, 50 * level + 100);
    // Halves are exact in a float, so the two sales add up to precisely the threshold: 279.5 and
    // 0.5 make 280.
    Sell(gm, threshold - 0.5f);
    EXPECT_EQ(SettingsStore::GetInt("_level"), level) << "just below";
    Sell(gm, 0.5f);
    EXPECT_EQ(SettingsStore::GetInt("_level"), level + 1) << "at the threshold";
    EXPECT_EQ(SettingsStore::GetFloat("XP"), 0);
    // The stored level has gone up by one, and the text shows one more than the stored level.
    EXPECT_EQ(gm.progression->levelText->text, std::to_string(level + 2));
    EXPECT_TRUE(gm.progression->levelComplete->activeSelf());
  }
}

TEST_F(Progress, ExperienceAboveTheThresholdIsNotCarriedIntoTheNextLevel) {
  SettingsStore::SetFloat("XP", 70);
  GameManager& gm = Start();
  // 70 and 20 make 90, ten above the first threshold of 80. Those ten are dropped, and the next
  // bar starts empty at its new size of 150.
  Sell(gm, 20);
  EXPECT_EQ(SettingsStore::GetInt("_level"), 1);
  EXPECT_EQ(SettingsStore::GetFloat("XP"), 0);
  EXPECT_EQ(gm.progression->levlValue, 150);
  EXPECT_EQ(gm.progression->levelText->text, "2");
  EXPECT_EQ(gm.progression->levelImage->fillAmount, 0);
}

TEST_F(Progress, ALevelsMessageStaysThirtySecondsAndANewerOneOutlivesItsTimer) {
  SettingsStore::SetInt("_level", 1);
  GameManager& gm = Start();
  RunFor(3);  // the closed store's own objective has come and is replaced below
  // 120 is exactly the threshold at stored level 1, so this sale raises the level and brings up
  // its message.
  Sell(gm, 120);
  EXPECT_EQ(Information(), "cashier and new license is avialable now");
  RunFor(29);
  EXPECT_EQ(Information(), "cashier and new license is avialable now");
  RunFor(2.5);
  EXPECT_EQ(Information(), "(hidden)");

  // Level 3's message, then a newer objective before its 30 seconds are over.
  Sell(gm, 160);
  EXPECT_EQ(Information(), "buy new license to rack up new products");
  RunFor(10);
  UIManager::instance->ShowInformation();
  UIManager::instance->InformationDetail("open the store to deal with customers");
  // 35 seconds have now passed since the level's message, so its 30-second timer has run out. That
  // must not hide the newer message.
  RunFor(25);
  EXPECT_EQ(Information(), "open the store to deal with customers");
}

TEST_F(Progress, LevelTwentyLengthensTheCustomersStay) {
  SettingsStore::SetInt("_level", 19);
  GameManager& gm = Start();
  ASSERT_EQ(gm.customerPool->customerEnableTime, 35);
  // 840 is the threshold at stored level 19. The longer stay applies at once, without another
  // frame or a new start.
  Sell(gm, 840);
  EXPECT_EQ(gm.customerPool->customerEnableTime, 60);
  EXPECT_EQ(Information(), "new expansion is unlocked");
}

TEST_F(Progress, MoneyIsStoredToTheCent) {
  const std::string& key = Prefs::Pref::PREF_MONEY_COUNT;
  SettingsStore::SetFloat(key, 2.00f);
  // 0.02 has no exact float form, so plain additions could drift; the sum must still equal 2.20
  // rounded to the cent.
  for (int i = 0; i < 10; ++i) Prefs::Pref::IncreaseFloatPref(key, 0.02f);
  EXPECT_EQ(SettingsStore::GetFloat(key), money::ToCents(2.20));
  EXPECT_TRUE(money::Same(SettingsStore::GetFloat(key), 2.20));
  const struct {
    double amount;
    int64_t cents;
  } cases[] = {{2.1999998, 220}, {0.005, 1}, {-0.005, -1}, {288, 28800}, {0.014999, 1}};
  // Half a cent rounds away from zero on both sides, while 0.014999 is just under one and a half
  // cents and gives 1.
  for (auto c : cases) EXPECT_EQ(money::Cents(c.amount), c.cents) << c.amount;
  // Amounts are compared by their cents: 287.99999 counts as 288.00, and 2.1999998 is not below
  // 2.20, as both are 220 cents.
  EXPECT_TRUE(money::AtLeast(288.0f, 287.99999));
  EXPECT_FALSE(money::Below(2.1999998f, 2.20));
}

TEST_F(Progress, EnergyRefillsOneAMinuteUpToAHundredAndRewardsGoBeyond) {
  // With this flag already 1, the stored 99 is kept; a fresh install comes up with 100 and sets
  // the flag itself.
  SettingsStore::SetInt("energyfill", 1);
  SettingsStore::SetInt("energy", 99);
  GameManager& gm = Start();
  RunFor(59);
  EXPECT_EQ(SettingsStore::GetInt("energy"), 99);
  RunFor(2);
  EXPECT_EQ(SettingsStore::GetInt("energy"), 100);
  RunFor(61);
  EXPECT_EQ(SettingsStore::GetInt("energy"), 100);
  gm.energyMeter->EnergyGiveRewardAfterAd();
  EXPECT_EQ(gm.energyMeter->energy->text, "150");
  EXPECT_TRUE(UIManager::instance->energyIn->activeSelf());
  // Another minute neither adds to the 150 nor cuts it back to the refill's limit of 100.
  RunFor(61);
  EXPECT_EQ(SettingsStore::GetInt("energy"), 150);
}

TEST_F(Progress, SpendingMoreEnergyThanThereIsIsRefusedWithThePopup) {
  SettingsStore::SetInt("energyfill", 1);
  SettingsStore::SetInt("energy", 3);
  GameManager& gm = Start();
  EXPECT_TRUE(gm.energyMeter->Spend(2));
  EXPECT_EQ(gm.energyMeter->energy->text, "1");
  // A refused spend takes nothing, not even the one unit that is left.
  Outcome refused = gm.energyMeter->Spend(4);
  EXPECT_EQ(refused.reason(), "not enough energy");
  EXPECT_EQ(SettingsStore::GetInt("energy"), 1);
  EXPECT_TRUE(gm.energyMeter->lowEnergyPopUp->activeSelf());
}

TEST_F(Progress, DoubleSpeedRunsThreeHundredGameSecondsASecondAfterTheReward) {
  GameManager& gm = Start();
  DoubleSpeed& speed = *gm.doubleSpeed;
  speed.AdsTimingEnable();
  RunFor(0.9);
  EXPECT_EQ(Time::timeScale(), 1);
  // Twenty more frames are a third of a second, so the doubling must come by about 1.23 seconds.
  int frames = 0;
  while (Time::timeScale() != 2 && frames++ < 20) Frames(1);
  ASSERT_EQ(Time::timeScale(), 2) << "within a second and a fifth";
  EXPECT_EQ(speed.ads2xTimer->text, "05:00");
  EXPECT_TRUE(speed.x2Image->activeSelf());
  EXPECT_FALSE(speed.x2Button->activeSelf());
  // Half of the 300 seconds leaves about 02:30, of which only the minutes are compared. The 151
  // seconds run later go just past the end.
  RunFor(150);
  EXPECT_EQ(speed.ads2xTimer->text.substr(0, 3), "02:");
  EXPECT_EQ(Time::timeScale(), 2);
  RunFor(151);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(SettingsStore::GetInt("doubleSpeed"), 0);
  EXPECT_TRUE(speed.x2Button->activeSelf());
  EXPECT_FALSE(speed.x2Image->activeSelf());
}

TEST_F(Progress, APauseIsNotUndoneByTheGameSpeed) {
  GameManager& gm = Start();
  gm.doubleSpeed->TimingIncreaseHelper();
  Frames(1);
  ASSERT_EQ(Time::timeScale(), 2);
  // Double speed stays switched on while time is stopped, so the frames that follow could restore
  // 2. The scale has to stay at 0 until it is set to 1, and the next frame then doubles it again.
  Time::SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(Time::timeScale(), 0);
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 2);
}

TEST_F(Progress, TheMoneyOfferPaysExactlyFifty) {
  SettingsStore::SetFloat(Prefs::Pref::PREF_MONEY_COUNT, 12.34f);
  GameManager& gm = Start();
  gm.topUp->CashGiveRewardAfterAd();
  // 12.34 and 50 make 62.34; both sides are rounded to the cent, so they can be compared exactly.
  EXPECT_EQ(SettingsStore::GetFloat(Prefs::Pref::PREF_MONEY_COUNT), money::ToCents(62.34));
  EXPECT_TRUE(UIManager::instance->cashIn->activeSelf());
  Frames(1);
  EXPECT_EQ(gm.progression->canvasTextMoney->text, "62.34$");
  RunFor(2);
  EXPECT_FALSE(UIManager::instance->cashIn->activeSelf());
}

}  // namespace
}  // namespace cs::test
