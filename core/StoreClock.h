#pragma once
// The store clock: hours of the day and minutes into the hour, one game second a minute, shown on
// the HUD with the day number; kept in the player file between runs.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace cs {

struct PlayerData;
class RunState;

class StoreClock : public Component {
 public:
  static constexpr int kOpeningHour = 7;
  static constexpr int kHoursInDay = 24;

  int startingTime = kOpeningHour;
  int clockHours = kOpeningHour;
  float clockTimer = 0;  // minutes into the hour
  float clockHourCycle = 60;
  bool clockRunning = false;
  int dayCount = 1;
  std::string saveFilePath;  // the player file
  Ref<Text> clock;           // the HUD's clock
  Ref<Text> dayCounter;      // the HUD's day number
  Ref<RunState> run;         // the guided run's clock stops short of the night

  // One frame of the clock, while it runs. The guided run's clock never reaches the night: it
  // holds at 20:59 until the first delivery ends the guided run, since a night with no customers
  // and a day-end button the guided run keeps locked could never be finished.
  void Step();
  // A guided run that finds the clock at night starts at the starting time instead.
  void StartGuidedRun();
  void CloclCycle();
  std::string ClockText() const;  // "HH:MM"
  // Puts the clock at a time of day and lets it run (a new day's morning, a test's chosen hour).
  void SetClock(int hours, float minutes);
  void ShowDayNumber();
  // The day's end moves the stored day number on by one.
  static void CountNextDay();

  // The player file: the clock where the last run left it, or a new file at the opening hour.
  void LoadPlayerPosition();
  void SaveData();

 private:
  void Restore(const PlayerData& saved);
};

}  // namespace cs
