// The store clock on its own: an hour is sixty seconds of game time to the frame, the label always
// reads a real time, and a saved clock comes back only when it is a time of day.
#include <gmock/gmock.h>

#include <ostream>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "core/RunState.h"
#include "core/StoreClock.h"
#include "core/WorldFiles.h"
#include "platform/log/Debug.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

class ClockAlone : public RuntimeFixture {
 protected:
  StoreClock& clock = MakeClock();
  StoreClock& MakeClock() {
    auto& go = GameObject::Create("GameManager");
    auto& c = go.AddComponent<StoreClock>();
    c.clock = Ref<Text>(GameObject::Create("clock").AddComponent<Text>());
    c.dayCounter = Ref<Text>(GameObject::Create("dayCounter").AddComponent<Text>());
    return c;
  }
  // One frame of the running clock lasting dt of game time.
  void Tick(float dt) {
    rt.time().deltaTime = dt;
    clock.CloclCycle();
  }
  float SecondsSince(int hour) const {
    return static_cast<float>(clock.clockHours - hour) * clock.clockHourCycle + clock.clockTimer;
  }
};

struct Carry {
  int hours;
  float timer, dt;
  int hoursAfter;
  float timerAfter;
  const char* label;
};

std::ostream& operator<<(std::ostream& out, const Carry& c) {
  return out << c.hours << "h " << c.timer << "s + " << c.dt << "s";
}

class ClockCarry : public ClockAlone, public ::testing::WithParamInterface<Carry> {};

// The time past the end of an hour goes on into the next hour, whatever the frame's length.
TEST_P(ClockCarry, TheSecondsPastTheHourCarryIntoTheNext) {
  const Carry& c = GetParam();
  clock.clockHours = c.hours;
  clock.clockTimer = c.timer;
  Tick(c.dt);
  EXPECT_EQ(clock.clockHours, c.hoursAfter);
  EXPECT_NEAR(clock.clockTimer, c.timerAfter, 1e-4);
  EXPECT_EQ(clock.clock->text, c.label);
}

INSTANTIATE_TEST_SUITE_P(, ClockCarry,
                         ::testing::Values(Carry{7, 0, 0.5f, 7, 0.5f, "07:00"},
                                           Carry{7, 59.99f, 0.05f, 8, 0.04f, "08:00"},
                                           Carry{7, 59.8f, 0.5f, 8, 0.3f, "08:00"},
                                           Carry{7, 59.5f, 61, 9, 0.5f, "09:00"},
                                           Carry{23, 59.9f, 0.2f, 0, 0.1f, "00:00"}));

TEST_F(ClockAlone, AStoreDayOfFrameSizedStepsLastsFourteenMinutesAndNeverReadsSixty) {
  clock.SetClock(7, 0);
  int frames = 14 * 60 * 60;
  for (int i = 0; i < frames; ++i) {
    Tick(1.f / 60);
    ASSERT_THAT(clock.clock->text, ::testing::Not(::testing::EndsWith(":60"))) << "frame " << i;
  }
  // Fourteen hours gone to within a few frames' rounding, not a frame lost at every hour.
  EXPECT_NEAR(SecondsSince(7), 14 * 60, 0.05f);
}

TEST_F(ClockAlone, SettingTheClockShowsItAndLetsItRun) {
  clock.clockRunning = false;
  clock.SetClock(20, 59);
  EXPECT_TRUE(clock.clockRunning);
  EXPECT_EQ(clock.clock->text, "20:59");
  EXPECT_EQ(clock.ClockText(), "20:59");
}

// The guided run can always be finished: its clock holds at 20:59 however long the player takes,
// and once the first delivery has ended the guided run the night comes a minute later.
TEST_F(ClockAlone, TheGuidedRunsClockHoldsAt2059UntilTheGuidedRunEnds) {
  auto& run = GameObject::Create("run").AddComponent<RunState>();
  run.isTutorial = true;
  clock.run = Ref<RunState>(run);
  clock.SetClock(20, 58);
  for (int i = 0; i < 30 * 60; ++i) Tick(1.f / 60);
  EXPECT_EQ(clock.clockHours, 20);
  EXPECT_EQ(clock.clock->text, "20:59");
  for (float dt : {0.5f, 61.f, 3600.f}) {
    Tick(dt);
    EXPECT_EQ(clock.clock->text, "20:59") << "a frame of " << dt << " s";
  }
  run.isTutorial = false;
  for (int i = 0; i < 61; ++i) Tick(1.f / 60);
  EXPECT_EQ(clock.clock->text, "21:00");
}

// A guided run that finds the clock at night starts at the starting time; by day it keeps it.
TEST_F(ClockAlone, AGuidedRunBegunAtNightStartsAtTheStartingTime) {
  struct Case {
    int hours;
    float minutes;
    const char* label;
  };
  for (Case c : {Case{21, 0, "07:00"}, Case{23, 30, "07:00"}, Case{3, 15, "07:00"},
                 Case{7, 0, "07:00"}, Case{12, 40, "12:40"}, Case{20, 59, "20:59"}}) {
    clock.clockHours = c.hours;
    clock.clockTimer = c.minutes;
    clock.StartGuidedRun();
    EXPECT_EQ(clock.ClockText(), c.label) << c.hours << ":" << c.minutes;
  }
}

struct Saved {
  float hours, minutes;
  int hoursAfter;
  float minutesAfter;
  bool logged;
};

std::ostream& operator<<(std::ostream& out, const Saved& s) {
  return out << "saved " << s.hours << "h " << s.minutes << "s";
}

class SavedClock : public ClockAlone, public ::testing::WithParamInterface<Saved> {
 protected:
  TempDir dir;
};

// Any time of day comes back, the night's too; anything else starts at 07:00 with a log line.
TEST_P(SavedClock, ComesBackOnlyAsATimeOfDay) {
  const Saved& s = GetParam();
  clock.saveFilePath = (dir / "playerFile.json").string();
  WriteBytes(dir / "playerFile.json", WritePlayerData({{0, 0, -6}, s.hours, s.minutes, 1}));
  LogCapture log;
  clock.LoadPlayerPosition();
  EXPECT_EQ(clock.clockHours, s.hoursAfter);
  EXPECT_FLOAT_EQ(clock.clockTimer, s.minutesAfter);
  EXPECT_EQ(clock.clock->text, clock.ClockText());
  bool logged = false;
  for (const std::string& line : log.Lines())
    logged |= line.find("playerFile.json holds the clock") != std::string::npos;
  EXPECT_EQ(logged, s.logged);
}

INSTANTIATE_TEST_SUITE_P(
    , SavedClock,
    ::testing::Values(Saved{13, 42.5f, 13, 42.5f, false}, Saved{22, 10, 22, 10, false},
                      Saved{0, 0, 0, 0, false}, Saved{23, 59.5f, 23, 59.5f, false},
                      Saved{9.75f, 3, 9, 3, false},  // part of an hour is the hour
                      Saved{7, 60, 8, 0, false},     // the hour's very end is the next hour
                      Saved{24, 0, 7, 0, true}, Saved{-1, 30, 7, 0, true},
                      Saved{-0.5f, 0, 7, 0, true}, Saved{12, -0.5f, 7, 0, true},
                      Saved{12, 61, 7, 0, true}, Saved{3e38f, 0, 7, 0, true},
                      Saved{12, 1e30f, 7, 0, true}));

}  // namespace
}  // namespace cs::test
