// A store played at random through the player's own presses, with customers in it, and stopped
// at a random moment: by the driver's `kill` between two commands, or by a SIGKILL from outside
// while a command runs. After each stop the game starts again on the same data directory and
// the stock is counted: every product received is on a level, in a box or sold, each paid
// delivery and each piece is there once, each piece where it was last put down, and the money
// agrees with the ledger of what was paid and taken and with the days' books.
//
// KILL_CYCLES sets how many stops one run makes (20 by default, about 20 s, so the test command
// stays quick; a thousand or more by hand), KILL_SEED replays a run up to its first stop from
// outside (every run prints its seed), KILL_TRACE prints every command and its answer.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "GameSession.h"
#include "Shopper.h"
#include "StockLedger.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

constexpr int64_t kOpeningMoney = 500000;  // cents: enough for a few days of orders

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// A SIGKILL from outside after `delay` of real time, unless called off first.
class OutsideKill {
 public:
  OutsideKill(GameSession& game, std::chrono::microseconds delay)
      : thread_([this, &game, delay] {
          std::unique_lock lock(mutex_);
          if (!called_.wait_for(lock, delay, [this] { return off_; })) game.KillNow();
        }) {}
  ~OutsideKill() { CallOff(); }
  void CallOff() {
    {
      std::lock_guard lock(mutex_);
      off_ = true;
    }
    called_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable called_;
  bool off_ = false;
  std::thread thread_;
};

struct CycleReport {
  int cycle;
  unsigned gameSeed;
  std::string action, stop, commands;
  std::vector<std::string> faults;
};

TEST(StockKill, EveryProductPieceAndCentSurvivesAStopAtARandomMoment) {
  // A write to a game already stopped must not stop the test with it.
  ::signal(SIGPIPE, SIG_IGN);
  const long cycles = EnvNumber("KILL_CYCLES", 20);
  const unsigned seed = static_cast<unsigned>(EnvNumber("KILL_SEED", std::random_device{}()));
  std::cout << "stock kill test: seed " << seed << ", " << cycles << " stops (KILL_SEED=" << seed
            << " replays it up to its first stop from outside, which lands where the clock says)"
            << std::endl;
  SCOPED_TRACE("KILL_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  TempDir data;
  StockLedger ledger;
  std::vector<CycleReport> failed;
  std::map<std::string, int> stopsIn;
  CycleReport last;
  const auto started = std::chrono::steady_clock::now();

  for (long cycle = 0; cycle <= cycles; ++cycle) {
    const unsigned gameSeed = rng();
    GameSession game(data.path(), static_cast<int>(gameSeed % 1000000));
    if (cycle == 0) {
      // A store past its guided run, with money for orders, where a free offer's video never
      // fills: an offer claimed by a stray press would bring stock nobody paid for.
      game.Value("pref set tutsDone int 1");
      game.Value("pref set PREF_MONEY_COUNT float " + std::to_string(kOpeningMoney / 100));
      game.Value("ads nofill");
    }
    game.Value("scene GamePlay");
    game.Value("wait " + std::to_string(SecondsToRebuild(data.path())));
    StoreCount count = CountStore(game);
    if (cycle > 0) {
      for (std::string& f : ledger.Check(count)) last.faults.push_back(std::move(f));
      if (!last.faults.empty()) {
        last.faults.push_back("counted after the restart: " + count.Describe());
        failed.push_back(last);
      }
    }
    if (cycle > 0 && cycle % 100 == 0)
      std::cout << cycle << " stops, " << failed.size() << " of them failed" << std::endl;
    if (cycle == cycles) {
      game.Quit();
      break;
    }
    ledger.Start(count, kOpeningMoney);

    // Half the stops are the driver's kill after a random number of commands, half a SIGKILL
    // from outside after a random stretch of real time.
    const bool fromOutside = rng() % 2 == 0;
    const int commands = fromOutside ? -1 : 1 + static_cast<int>(rng() % 200);
    const auto delay = std::chrono::microseconds(20000 + rng() % 1500000);
    Shopper shopper(game, ledger, rng, commands);
    last = CycleReport{static_cast<int>(cycle), gameSeed, "", "", "", {}};
    std::optional<OutsideKill> killer;
    if (fromOutside) killer.emplace(game, delay);
    try {
      for (;;) shopper.PlayOne();
    } catch (const GameStopped& stop) {
      last.stop = stop.how;
    }
    if (killer) killer->CallOff();
    game.Reap();
    last.action = shopper.action();
    last.commands = shopper.RecentCommands();
    ++stopsIn[last.action];
    for (const std::string& f : shopper.liveFaults()) last.faults.push_back("while playing: " + f);
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::map<std::string, int> failedIn;
  for (const CycleReport& r : failed) ++failedIn[r.action];
  std::cout << "stops by the action they caught (failed):";
  for (const auto& [action, n] : stopsIn)
    std::cout << "\n  " << action << ' ' << n << " (" << failedIn[action] << ')';
  std::cout << "\n"
            << cycles << " stops in " << seconds << " s (" << seconds / cycles << " s each)\n";
  std::map<std::string, int> byClass;
  for (const CycleReport& r : failed)
    for (const std::string& f : r.faults) ++byClass[f.substr(0, f.find(':'))];
  for (const auto& [fault, n] : byClass) std::cout << "  " << fault << ": " << n << " stops\n";
  for (const CycleReport& r : failed) {
    std::string faults;
    for (const std::string& f : r.faults) faults += "  " + f + "\n";
    ADD_FAILURE() << "stop " << r.cycle << " (game seed " << r.gameSeed % 1000000 << ") in '"
                  << r.action << "', " << r.stop << ":\n"
                  << faults << "the last commands:\n"
                  << r.commands;
  }
}

}  // namespace
}  // namespace cs::test
