// The store day in the game scene: the sky and light by the hour, night stopping the clock, the
// day-end button once nobody waits at the checkout, the summary and its chart, continuing into
// the next day, and the history of days across a restart.
#include <gmock/gmock.h>

#include <ostream>
#include <type_traits>

#include "DayStandIns.h"
#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "core/IntentButton.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/log/Debug.h"
#include "platform/render/ProceduralSky.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"
#include "services/MyAdsFunctions.h"
#include "services/RatePrompts.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// The tests share one route: Start() loads the real game scene over a temporary data directory,
// amounts go into the settings store, the clock is pushed past nine, DayComplete() opens the
// summary and DayEndContinue() starts the next morning. The settings store and the data directory
// outlive a scene, so calling Start() again is how a restart is played. gm and day are null until
// the first Start().
class StoreDay : public RuntimeFixture {
 protected:
  StoreDay() {
    DataDir::Set(dataDir.path());
    SettingsStore::SetInt("tutsDone", 1);
  }
  // The body of the destructor runs before dataDir is destroyed, so DataDir is reset while the
  // directory it names still exists.
  ~StoreDay() override { DataDir::Reset(); }

  TempDir dataDir;
  GameManager* gm = nullptr;
  DayEnd* day = nullptr;

  // The scene and its first frame; a second call is a restart on the same data directory.
  GameManager& Start() {
    rt.ReplaceScene(content::BuildGamePlayScene);
    Frames(1);
    gm = GameManager::instance.get();
    day = gm->dayEnd.get();
    return *gm;
  }
  // A stand-in the day's end asks in place of the desk's queue or the customers.
  template <class T>
  T& Add() {
    T& standIn = GameObject::Create("standIn").AddComponent<T>();
    if constexpr (std::is_base_of_v<CheckoutQueue, T>)
      day->queue = Ref<CheckoutQueue>(standIn);
    else
      day->customers = Ref<DayCustomers>(standIn);
    return standIn;
  }
  std::string Information() const {
    // A hidden information bar gives a null pointer, which is turned into "" so that tests can
    // compare text without a check of their own.
    const std::string* text = UIManager::instance->visibleInformation();
    return text ? *text : "";
  }
  bool ButtonShown() const { return day->dayEndButton->activeSelf(); }
  bool PointerShown() const {
    // The pointer is found by position, as the button's first child; another child placed before
    // it would be tested in its stead.
    return day->dayEndButton->transform().GetChild(0).gameObject().activeSelf();
  }
  // The last minute of the day, then into the night.
  void IntoTheNight() {
    // A game minute lasts one second at normal speed, so 1.5 seconds from 20:59 is enough to cross
    // 21:00, where night stops the clock.
    gm->storeClock->SetClock(20, 59);
    RunFor(1.5);
  }
  void DayAmounts(float spent, float sold) {
    // These overwrite the day's totals, they do not add to them. They are floats in whole money,
    // while a DayRecord holds cents: 95.5 here becomes 9550 there.
    SettingsStore::SetFloat("amountused", spent);
    SettingsStore::SetFloat("productsselling", sold);
  }
  // The star prompt a finished day opens, if any.
  NativeAndroidRateDialogListener* StarPrompt() const {
    for (GameObject* go : rt.objects())
      if (auto* prompt = go->GetComponent<NativeAndroidRateDialogListener>()) return prompt;
    return nullptr;
  }
  // The next morning, the star prompt answered "later" so the day runs on.
  void Continue() {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(gm->DayEndContinue());
    Frames(1);
    // The prompt shows up a frame after the day continues and holds the time scale at 0 until it
    // is answered. Left open, it would keep the next day from running.
    if (auto* prompt = StarPrompt()) prompt->Later();
    Frames(1);
  }
  // A whole day end: night, the summary, the next morning.
  void EndTheDay(float spent, float sold) {
    // The amounts have to be stored before DayComplete(), which takes the summary and the day's
    // record from them.
    DayAmounts(spent, sold);
    IntoTheNight();
    ASSERT_TRUE(gm->DayComplete());
    Continue();
  }
};

// ---- The sky and the light by the hour.

struct HourLook {
  int hour;
  SkyPreset sky;
  // One grey level is expected in all three colour channels of the ambient light.
  float sun, grey;
  bool night;
};

// Lets a failing case be named by its hour in the test output.
std::ostream& operator<<(std::ostream& out, const HourLook& c) {
  return out << "hour " << c.hour;
}

class SkyByTheHour : public StoreDay, public ::testing::WithParamInterface<HourLook> {};

TEST_P(SkyByTheHour, SetsTheSkyTheSunAndTheAmbientGrey) {
  const HourLook& c = GetParam();
  Start();
  // Ten past the hour keeps the check away from the change of hour, and the single frame after it
  // lets the sky follow the clock.
  gm->storeClock->SetClock(c.hour, 10);
  Frames(1);
  EXPECT_EQ(RenderSettings::Get().skybox->GetTexture("_Tex"), ProceduralSky(c.sky));
  ASSERT_NE(Light::sun(), nullptr);
  // The scene's sun has to be the very light the sky drives, or the intensity checked next would
  // belong to another one.
  EXPECT_EQ(Light::sun(), gm->sky->directionalLight.get());
  EXPECT_FLOAT_EQ(Light::sun()->intensity, c.sun);
  Color ambient = RenderSettings::Get().ambientLight;
  EXPECT_FLOAT_EQ(ambient.r, c.grey);
  EXPECT_FLOAT_EQ(ambient.g, c.grey);
  EXPECT_FLOAT_EQ(ambient.b, c.grey);
  EXPECT_FLOAT_EQ(ambient.a, 1);
  EXPECT_EQ(gm->sky->timeOfDay == TimeOfDayGame::night, c.night);
  // The clock runs exactly when it is not night, so this one flag covers both expectations.
  EXPECT_EQ(gm->storeClock->clockRunning, !c.night);
}

// Neighbouring hours pin the changes: 8 to 9 brings the day sky, 20 to 21 the night, 6 to 7 the
// morning. Within the day sky the light still moves: the sun is strongest at 11 and 12, while the
// grey peaks at 13. Hours 0 and 6 show that night carries on past midnight.
INSTANTIATE_TEST_SUITE_P(, SkyByTheHour,
                         ::testing::Values(HourLook{7, SkyPreset::Morning, 2, 0.78f, false},
                                           HourLook{8, SkyPreset::Morning, 2, 0.78f, false},
                                           HourLook{9, SkyPreset::Day, 2.5f, 0.84f, false},
                                           HourLook{11, SkyPreset::Day, 3, 0.93f, false},
                                           HourLook{12, SkyPreset::Day, 3, 0.93f, false},
                                           HourLook{13, SkyPreset::Day, 2.5f, 1, false},
                                           HourLook{16, SkyPreset::Day, 2, 0.93f, false},
                                           HourLook{18, SkyPreset::Evening, 1.5f, 0.84f, false},
                                           HourLook{20, SkyPreset::Evening, 1.5f, 0.84f, false},
                                           HourLook{21, SkyPreset::Night, 0, 0.7f, true},
                                           HourLook{23, SkyPreset::Night, 0, 0.7f, true},
                                           HourLook{0, SkyPreset::Night, 0, 0.7f, true},
                                           HourLook{6, SkyPreset::Night, 0, 0.7f, true}));

TEST_F(StoreDay, AnHourIsAMinuteOfGameTimeAndHalfThatAtDoubleSpeed) {
  Start();
  gm->storeClock->SetClock(7, 0);
  // One second more than the hour needs. Summed frame times may land on either side of the next
  // minute, hence the two accepted texts.
  RunFor(61);
  EXPECT_THAT(gm->storeClock->clock->text, ::testing::AnyOf("08:00", "08:01"));
  SettingsStore::SetInt("doubleSpeed", 1);
  gm->storeClock->SetClock(9, 0);
  gm->ads->adsTimer = 0;  // no paced interstitial holds the clock still inside this hour
  // Thirty seconds at 60 frames each, plus two frames against rounding. At double speed a game
  // minute is 30 frames long, so the two extra cannot reach 10:01 and the text can be compared
  // exactly.
  Frames(30 * 60 + 2);
  EXPECT_EQ(gm->storeClock->clock->text, "10:00");
}

// ---- Night and the day-end button.

TEST_F(StoreDay, AtNineTheClockStopsAndTheButtonAndItsMessageAppear) {
  Start();
  EXPECT_FALSE(ButtonShown());
  IntoTheNight();
  EXPECT_EQ(gm->storeClock->clock->text, "21:00");
  EXPECT_FALSE(gm->storeClock->clockRunning);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Information(), DayEnd::kNightMessage);
  // A running clock would show 22:30 after these 90 seconds.
  RunFor(90);
  EXPECT_EQ(gm->storeClock->clock->text, "21:00");
  EXPECT_EQ(gm->storeClock->clockHours, 21);
}

TEST_F(StoreDay, WithACustomerQueuedTheButtonWaitsForAnEmptyCheckout) {
  Start();
  auto& queue = Add<QueueStandIn>();
  // The queue is filled before nightfall, because the button appears as soon as night meets an
  // empty checkout.
  queue.waiting = 2;
  IntoTheNight();
  EXPECT_FALSE(gm->storeClock->clockRunning) << "night stops the clock in every case";
  EXPECT_FALSE(ButtonShown());
  EXPECT_NE(Information(), DayEnd::kNightMessage);
  // The queue is asked again as frames run, so one frame after it empties is enough to bring up
  // the button and its message.
  queue.waiting = 0;
  Frames(1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Information(), DayEnd::kNightMessage);
}

TEST_F(StoreDay, EndingTheDayWithACustomerAtTheCheckoutIsRefusedAndChangesNothing) {
  Start();
  IntoTheNight();
  // The customer arrives only after nightfall, when the button is already up. This is the case
  // where hiding the button is not enough and DayComplete() itself has to refuse.
  auto& queue = Add<QueueStandIn>();
  queue.waiting = 1;
  DayAmounts(10, 20);
  // Pressed as the player does: the refusal is the button's answer.
  Ref<Button> button(day->dayEndButton->GetComponent<Button>());
  // Press() is true even though the day end is refused: it reports that the button took the press,
  // and the outcome is read separately through PressAnswer().
  ASSERT_TRUE(button->Press());
  std::optional<Outcome> answer = PressAnswer(button);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->reason(), DayEnd::kCustomerWaiting);
  EXPECT_EQ(Information(), DayEnd::kCustomerWaiting);
  EXPECT_FALSE(day->dayEndPanel->activeSelf());
  EXPECT_FALSE(day->pending());
  // The takings stay and no record is made, so the same day can still be ended once the checkout
  // is empty.
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("productsselling"), 20);
  EXPECT_TRUE(gm->dayHistory->days.empty());
}

TEST_F(StoreDay, ThePointerShowsTheFirstTimeTheButtonComesUpAndNeverAgain) {
  Start();
  IntoTheNight();
  EXPECT_TRUE(PointerShown());
  // The pointer's one showing is remembered in the settings store under this key, not in the
  // scene.
  EXPECT_EQ(SettingsStore::GetInt("endday1"), 1);
  ASSERT_TRUE(gm->DayComplete());
  Continue();
  IntoTheNight();
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(PointerShown());
}

// ---- The summary.

struct Summary {
  // The three floats are the input; the strings are the texts expected from them.
  float spent, sold, money;
  const char *amountSpend, *productSelling, *profit, *loss, *amountRemaining;
};

std::ostream& operator<<(std::ostream& out, const Summary& c) {
  return out << "spent " << c.spent << " sold " << c.sold << " money " << c.money;
}

class DaySummary : public StoreDay, public ::testing::WithParamInterface<Summary> {};

// Profit and loss are never both above zero: the difference goes to one text and the other reads
// "0". Spending 50 and selling 80.25 gives a profit of "30.25" and a loss of "0".
TEST_P(DaySummary, ShowsTheAmountsInTheShortNumberForm) {
  const Summary& c = GetParam();
  Start();
  SettingsStore::SetFloat("PREF_MONEY_COUNT", c.money);
  DayAmounts(c.spent, c.sold);
  IntoTheNight();
  ASSERT_TRUE(gm->DayComplete());
  EXPECT_TRUE(day->dayEndPanel->activeSelf());
  EXPECT_EQ(day->amountSpend->text, c.amountSpend);
  EXPECT_EQ(day->productSelling->text, c.productSelling);
  EXPECT_EQ(day->profit->text, c.profit);
  EXPECT_EQ(day->loss->text, c.loss);
  EXPECT_EQ(day->amountRemaining->text, c.amountRemaining);
}

// Thirty sales of 3.10 summed as floats, the way the takings grow sale by sale.
float ThirtySalesOf310() {
  float sum = 0;
  // 3.10 has no exact float form, so the sum gathers rounding error. The summary still has to show
  // "93", and a loss of "27" against 120 spent.
  for (int i = 0; i < 30; ++i) sum += 3.10f;
  return sum;
}

// A loss, a profit, an empty day, the summed takings, and small amounts whose float difference is
// not exactly 0.2. The last case also shows that money below zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    , DaySummary,
    ::testing::Values(Summary{120, 95.5f, 100, "120", "95.5", "0", "24.5", "100"},
                      Summary{50, 80.25f, 12.5f, "50", "80.25", "30.25", "0", "12.5"},
                      Summary{0, 0, 0, "0", "0", "0", "0", "0"},
                      Summary{120, ThirtySalesOf310(), 153.3f, "120", "93", "0", "27", "153.3"},
                      Summary{0.1f, 0.3f, -4.2f, "0.1", "0.3", "0.2", "0", "-4.2"}));

TEST_F(StoreDay, EndingTheDayClosesTheStoreHidesTheButtonAndAsksForOneAdvertisement) {
  auto& adsHost = GameObject::Create("Ads");
  // The host is made before Start() and has to survive the scene change inside it, or the ads
  // reference would be left dangling.
  adsHost.dontDestroyOnLoad = true;
  auto& ads = adsHost.AddComponent<MyAdsFunctions>();
  Start();
  // Opened first, so that finding it closed afterwards proves a change.
  gm->run->storeState = StoreState::open;
  IntoTheNight();
  // Counted only from here, so advertisements requested earlier in the day do not matter.
  int before = ads.interstitialsRequested;
  ASSERT_TRUE(gm->DayComplete());
  EXPECT_EQ(gm->run->storeState, StoreState::closed);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(ads.interstitialsRequested, before + 1);
  // It is still night with nobody queued, which otherwise brings up the button and its message.
  // These two seconds give them the chance to come back.
  RunFor(2);
  EXPECT_EQ(Information(), "") << "the bar goes while the summary is open";
  EXPECT_FALSE(ButtonShown()) << "no second day end while the summary is open";
  // The second call is refused before it has any effect: no further advertisement and no second
  // record.
  Outcome again = gm->DayComplete();
  EXPECT_FALSE(again);
  EXPECT_EQ(ads.interstitialsRequested, before + 1);
  EXPECT_EQ(gm->dayHistory->days.size(), 1u);
}

// ---- The next day.

TEST_F(StoreDay, ContinueStartsOneNewDayAtSevenWhateverIsPressedTwice) {
  Start();
  DayAmounts(120, 95.5f);
  IntoTheNight();
  ASSERT_TRUE(gm->DayComplete());
  // Set away from 1 to show that continuing puts the time scale back.
  Time::SetTimeScale(2);
  Button& next = *GameObject::Find("DayEndContinue")->GetComponent<Button>();
  ASSERT_TRUE(next.Press());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(next.Press()) << "the summary went with the first press";
  // The direct call is refused as well as the button press, so the day counter moves from 1 to 2
  // and no further.
  EXPECT_FALSE(gm->DayEndContinue());
  EXPECT_EQ(SettingsStore::GetInt("daycounter"), 2);
  EXPECT_EQ(gm->storeClock->dayCounter->text, "2");
  EXPECT_EQ(gm->storeClock->clock->text, "07:00");
  EXPECT_TRUE(gm->storeClock->clockRunning);
  EXPECT_FALSE(day->dayEndPanel->activeSelf());
  EXPECT_FALSE(ButtonShown());
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("amountused"), 0);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("productsselling"), 0);
  EXPECT_EQ(Information(), DayEnd::kNewDayMessage);
  // No frame has run since the press, so the new morning is on disk by the time the press returns.
  std::optional<PlayerData> saved = ReadPlayerData(ReadBytes(dataDir / "playerFile.json"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->hours, 7);
  // The sky takes up the new hour only when a frame runs.
  Frames(1);
  EXPECT_EQ(gm->sky->timeOfDay, TimeOfDayGame::day);
}

TEST_F(StoreDay, AFinishedDayAsksForStarsUntilThePlayerHasRated) {
  struct Case {
    int rateKey;
    bool asked;
  } cases[] = {{1, true}, {0, false}};
  Start();
  // Both cases run as consecutive days of one scene, so the first prompt has to be answered before
  // the second day can pass.
  for (const Case& c : cases) {
    SettingsStore::SetInt("RATE_KEY", c.rateKey);
    IntoTheNight();
    ASSERT_TRUE(gm->DayComplete());
    ASSERT_TRUE(gm->DayEndContinue());
    Frames(1);
    NativeAndroidRateDialogListener* prompt = StarPrompt();
    EXPECT_EQ(prompt != nullptr, c.asked) << c.rateKey;
    EXPECT_FLOAT_EQ(Time::timeScale(), c.asked ? 0 : 1) << "the morning waits for the answer";
    if (prompt) prompt->Later();
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  }
}

TEST_F(StoreDay, WhatIsSpentAndTakenWhileTheSummaryIsOpenCountsForTheNewDay) {
  Start();
  DayAmounts(40, 95.5f);
  IntoTheNight();
  ASSERT_TRUE(gm->DayComplete());
  // A shopper who still held products pays 12.30; a delivery ordered meanwhile costs 8.
  SettingsStore::SetFloat("productsselling", 95.5f + 12.3f);
  SettingsStore::SetFloat("amountused", 48);
  // Continuing takes off what the summary had already counted; it does not just clear the totals.
  // 107.8 less 95.5 leaves 12.3, and 48 less 40 leaves 8.
  ASSERT_TRUE(gm->DayEndContinue());
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("productsselling"), 12.3f);
  EXPECT_FLOAT_EQ(SettingsStore::GetFloat("amountused"), 8);
  // The ended day keeps the takings its summary showed, so the late sale is not counted in both
  // days.
  EXPECT_EQ(gm->dayHistory->days.back().takenCents, 9550);
}

// ---- The history of days.

TEST_F(StoreDay, ARestartKeepsTheNewDayItsClockAndTheHistory) {
  Start();
  EndTheDay(120, 95.5f);
  // Thirty seconds is half a game hour, which the restart has to bring back as 7 hours and a timer
  // near 30.
  RunFor(30);
  rt.SendApplicationQuit();
  Start();
  EXPECT_EQ(SettingsStore::GetInt("daycounter"), 2);
  EXPECT_EQ(gm->storeClock->dayCounter->text, "2");
  EXPECT_EQ(gm->storeClock->clockHours, 7);
  EXPECT_NEAR(gm->storeClock->clockTimer, 30, 0.1);
  ASSERT_EQ(gm->dayHistory->days.size(), 1u);
  // The fields are the day, cents spent, cents taken, customers served and the refusals.
  EXPECT_EQ(gm->dayHistory->days[0], (DayRecord{1, 12000, 9550, 0, {}}));
}

TEST_F(StoreDay, AGameSavedAtNightComesBackAtNightWithTheButton) {
  Start();
  IntoTheNight();
  RunFor(5);
  rt.SendApplicationQuit();
  Start();
  Frames(1);
  EXPECT_EQ(gm->storeClock->clockHours, 21);
  // The stopped clock and the button are worked out afresh from the saved hour, as no night begins
  // in this run.
  EXPECT_FALSE(gm->storeClock->clockRunning);
  EXPECT_TRUE(ButtonShown());
}

TEST_F(StoreDay, EachDayAddsItsRecordWithTheCustomersCountsAndTheTopRefusal) {
  Start();
  auto& shoppers = Add<ShoppersStandIn>();
  // Each day end uses up one entry in order: 7 served with three refusals on the first day, then 3
  // served with none.
  shoppers.takes = {{7,
                     {{"Milk", RefusalReason::shelfEmpty, 2},
                      {"Hulk_Head", RefusalReason::tooExpensive, 6},
                      {"Soap", RefusalReason::stayLimit, 1}}},
                    {3, {}}};
  EndTheDay(120, 95.5f);
  // The refusal with the highest count is shown, 6 against 2 and 1, with the underscore of the
  // product's name as a space. The record still keeps all three.
  EXPECT_EQ(day->topRefusal->text, "Hulk Head: 6 customers found it too expensive");
  EndTheDay(10, 30);
  EXPECT_EQ(day->topRefusal->text, "Nobody left a product on the shelf today");
  ASSERT_EQ(gm->dayHistory->days.size(), 2u);
  EXPECT_EQ(gm->dayHistory->days[0].served, 7);
  EXPECT_EQ(gm->dayHistory->days[0].refusals.size(), 3u);
  // Nothing of the first day's counts may carry over into the second record.
  EXPECT_EQ(gm->dayHistory->days[1], (DayRecord{2, 1000, 3000, 3, {}}));
  std::optional<DayHistoryData> file = ReadDayHistory(ReadBytes(dataDir / DayHistory::kFileName));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->days, gm->dayHistory->days);
}

TEST_F(StoreDay, TheSameDayEndedAgainAfterARestartIsOneRecordBroughtUpToDate) {
  Start();
  Add<ShoppersStandIn>().takes = {{4, {{"Milk", RefusalReason::tooExpensive, 2}}}};
  DayAmounts(20, 50);
  IntoTheNight();
  ASSERT_TRUE(gm->DayComplete());
  // The player quits with the summary open; a late sale came in meanwhile.
  SettingsStore::SetFloat("productsselling", 55);
  rt.SendApplicationQuit();
  Start();
  // Amounts and customer counts are merged differently. The settings store keeps the amounts for
  // the whole day, so the new takings of 55 replace the old 50. Customer counts cover one run
  // only, so they are added: 4 and 1 served make 5, and 2 and 1 refusals of Milk make 3.
  Add<ShoppersStandIn>().takes = {{1, {{"Milk", RefusalReason::tooExpensive, 1}}}};
  Frames(1);
  ASSERT_TRUE(ButtonShown());
  ASSERT_TRUE(gm->DayComplete());
  EXPECT_THAT(gm->dayHistory->days,
              ElementsAre(DayRecord{1, 2000, 5500, 5, {{"Milk", RefusalReason::tooExpensive, 3}}}));
  EXPECT_EQ(day->productSelling->text, "55");
}

// The ended day's record waits in the settings store from its summary until the history file
// takes it, after the next day's counter and clock: a stop in between leaves it there.
TEST_F(StoreDay, ARecordLeftPendingByAStopIsSettledAtTheNextStart) {
  const DayRecord ended{1, 2000, 5500, 4, {{"Milk", RefusalReason::tooExpensive, 2}}};
  // The pending record is stored in the same text form as the history file, as a history of one
  // day.
  const std::string pending = WriteDayHistory(DayHistoryData{{ended}});
  const struct {
    const char* what;
    int dayCounter;
    bool inHistory;  // recorded as finished at the start
  } cases[] = {
      {"stopped after the next day began", 2, true},
      {"stopped with the summary open", 1, false},
  };
  // The day counter decides. At 2 it has passed the record's day 1, so that day is over and moves
  // into the history. At 1 the day is still going on, so the record stays pending and no history
  // file is written.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case writes this file; left in place, it would give the second a history to start
    // with.
    std::filesystem::remove(dataDir / DayHistory::kFileName);
    SettingsStore::SetInt("daycounter", c.dayCounter);
    SettingsStore::SetString("pendingDayRecord", pending);
    Start();
    std::optional<DayHistoryData> file = ReadDayHistory(ReadBytes(dataDir / DayHistory::kFileName));
    if (c.inHistory) {
      EXPECT_THAT(gm->dayHistory->days, ElementsAre(ended));
      ASSERT_TRUE(file);
      EXPECT_THAT(file->days, ElementsAre(ended));
      EXPECT_FALSE(SettingsStore::HasKey("pendingDayRecord"));
    } else {
      EXPECT_TRUE(gm->dayHistory->days.empty());
      EXPECT_FALSE(file);
      EXPECT_TRUE(SettingsStore::HasKey("pendingDayRecord"));
    }
  }
}

TEST_F(StoreDay, ADamagedHistoryIsSetAsideWithALogLineAndStartsAgain) {
  WriteBytes(dataDir / DayHistory::kFileName, R"({"days":[{"day":1,"spentCents":"lots"}]})");
  // The capture has to begin before Start(), which is when the history is read and the line
  // logged.
  LogCapture log;
  Start();
  EXPECT_TRUE(gm->dayHistory->days.empty());
  EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::StartsWith(
                               std::string(DayHistory::kFileName) + " cannot be read")));
  // The damaged text is kept byte for byte under another name, which frees the usual name for the
  // new history written below.
  EXPECT_EQ(ReadBytes(dataDir / "dayhistory.json.bad"),
            R"({"days":[{"day":1,"spentCents":"lots"}]})");
  EndTheDay(5, 7);
  std::optional<DayHistoryData> file = ReadDayHistory(ReadBytes(dataDir / DayHistory::kFileName));
  ASSERT_TRUE(file);
  EXPECT_THAT(file->days, ElementsAre(DayRecord{1, 500, 700, 0, {}}));
}

// ---- The chart of the recent days' profit.

TEST_F(StoreDay, TheChartHasABarPerDayUpGreenForProfitDownRedForLoss) {
  Start();
  // Profits of +30, -10, 0, +15 and the day shown now, +60: the chart spans -10 to +60.
  const float spent[] = {10, 20, 5, 5, 0};
  const float sold[] = {40, 10, 5, 20, 60};
  // Four days are ended in full. The fifth stops at its summary, because the chart is read while
  // that is open.
  for (int i = 0; i < 4; ++i) EndTheDay(spent[i], sold[i]);
  DayAmounts(spent[4], sold[4]);
  IntoTheNight();
  ASSERT_TRUE(gm->DayComplete());

  // The chart spans 60 + 10 = 70 units of money, so one unit is a seventieth of its height and the
  // zero line lies 10 units up.
  const float h = day->chartHeight, unit = h / 70;
  const float zero = 10 * unit;
  EXPECT_NEAR(day->chartZero->anchoredPosition.y, zero, 1e-3);
  struct Bar {
    float bottom, height;
    int colour;  // +1 green, -1 red, 0 grey
  } expected[] = {{zero, 30 * unit, 1},
                  {0, 10 * unit, -1},
                  {zero, 4, 0},  // a day that made nothing is a sliver
                  {zero, 15 * unit, 1},
                  {zero, 60 * unit, 1}};
  // The number of bar slots is fixed and the unused ones are hidden. Past the fifth, only that is
  // checked, as expected has no entry for them.
  for (size_t i = 0; i < day->chartBars.size(); ++i) {
    const DayEnd::ChartBar& slot = day->chartBars[i];
    ASSERT_EQ(slot.bar->gameObject().activeSelf(), i < 5) << "bar " << i;
    if (i >= 5) continue;
    auto* rect = slot.bar->GetComponent<RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.y, expected[i].bottom, 1e-3) << "bar " << i;
    EXPECT_NEAR(rect->sizeDelta.y, expected[i].height, 1e-3) << "bar " << i;
    Color c = slot.bar->color;
    // Only the leading channel counts, by a margin of 0.2, so the exact shades can change without
    // breaking the test.
    int colour = c.g > c.r + 0.2f ? 1 : c.r > c.g + 0.2f ? -1 : 0;
    EXPECT_EQ(colour, expected[i].colour) << "bar " << i;
    EXPECT_EQ(slot.label->text, std::to_string(i + 1));
  }
}

TEST_F(StoreDay, TheChartShowsOnlyTheLastFourteenDays) {
  Start();
  // Fifteen finished days and the open one make 16. The chart's 14 bars then run from day 3 to day
  // 16, while the history keeps all of them.
  for (int i = 1; i <= 15; ++i) EndTheDay(0, static_cast<float>(i));
  DayAmounts(0, 16);
  IntoTheNight();
  ASSERT_TRUE(gm->DayComplete());
  ASSERT_EQ(day->chartBars.size(), DayEnd::kChartDays);
  EXPECT_EQ(day->chartBars.front().label->text, "3");
  EXPECT_EQ(day->chartBars.back().label->text, "16");
  // With no losses the zero line is at the bottom, so the largest profit, 16, fills the whole
  // height.
  EXPECT_NEAR(day->chartBars.back().bar->GetComponent<RectTransform>()->sizeDelta.y,
              day->chartHeight, 1e-3);
  EXPECT_EQ(gm->dayHistory->days.size(), 16u);
}

}  // namespace
}  // namespace cs::test
