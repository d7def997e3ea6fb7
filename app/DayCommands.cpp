/*
 * Lets a script set the store clock and read the finished days. Both commands reach their state
 * through the game manager, and a missing one becomes a CommandError. `clock` checks both numbers
 * before it touches the clock, so a bad argument leaves the time as it was, while `days` only
 * reads.
 */
#include "app/DayCommands.h"

#include <charconv>
#include <string>

#include "core/DayHistory.h"
#include "game/GameManager.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

int ParseWhole(const std::string& s, const char* what, int min, int max) {
  int v = 0;
  // from_chars skips no leading spaces and takes no plus sign, and it must stop at the very end of
  // the text, so "12x", "+5", an empty string and a number too big for int all end in the error
  // below.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max)
    throw CommandError(std::string(what) + " must be a whole number from " + std::to_string(min) +
                       " to " + std::to_string(max) + ", not '" + s + "'");
  return v;
}

GameManager& Controller() {
  if (!GameManager::instance) throw CommandError("there is no store clock in this scene");
  return *GameManager::instance;
}

// Records hold whole cents; the division happens only for the reply, so 1250 reads 12.5.
double Amount(int64_t cents) {
  return static_cast<double>(cents) / 100.0;
}

json DayJson(const DayRecord& d) {
  json refusals = json::array();
  for (const RefusalCount& c : d.refusals)
    refusals.push_back(
        {{"product", c.product}, {"reason", TextOf(c.reason).name}, {"count", c.count}});
  return {{"day", d.day},
          {"spent", Amount(d.spentCents)},
          {"taken", Amount(d.takenCents)},
          {"profit", Amount(d.profitCents())},
          {"served", d.served},
          {"refusals", std::move(refusals)}};
}

}  // namespace

void RegisterDayCommands(ScriptDriver& driver) {
  // The clock jumps to the time and runs from there; at night the next frame stops it again.
  driver.Register("clock", [](const ScriptDriver::Args& a, const std::string&) {
    if (a.size() < 2) throw CommandError("usage: clock HH MM");
    int hours = ParseWhole(a[0], "HH", 0, StoreClock::kHoursInDay - 1);
    int minutes = ParseWhole(a[1], "MM", 0, 59);
    Controller().storeClock->SetClock(hours, static_cast<float>(minutes));
    return ScriptDriver::Ok();
  });
  driver.Register("days", [](const ScriptDriver::Args&, const std::string&) {
    json days = json::array();
    // Entries keep the order of the history, and no finished days gives an empty array rather than
    // an error.
    for (const DayRecord& d : Controller().dayHistory->days) days.push_back(DayJson(d));
    return ScriptDriver::Value(std::move(days));
  });
}

}  // namespace cs
