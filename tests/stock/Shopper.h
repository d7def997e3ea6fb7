#pragma once
// A player at random: orders on the computer, carries and stocks boxes, sets prices, opens and
// closes the store, serves at the desk by cash and by card, moves racks and ends the day, each
// step through the script driver as a player's own presses. Every payment and sale goes into the
// ledger before its press, so a stop at any moment leaves the ledger knowing what may have
// happened.
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "GameSession.h"
#include "StockLedger.h"

namespace cs::test {

// Thrown when the game is gone: stopped by the driver's `kill` or from outside.
struct GameStopped {
  std::string how;
};

class Shopper {
 public:
  // The driver's `kill` replaces the command after `commandsBeforeKill` (negative: never).
  Shopper(GameSession& game, StockLedger& ledger, std::mt19937& rng, int commandsBeforeKill);

  // Plays one action picked at random; throws GameStopped once the game is gone.
  void PlayOne();

  const std::string& action() const { return action_; }
  // The last commands sent, oldest first, for a report.
  std::string RecentCommands() const;
  // What the game did differently from what it answered while it ran.
  const std::vector<std::string>& liveFaults() const { return liveFaults_; }

  // The actions a player takes here, by name.
  static const std::vector<std::string>& Actions();

 private:
  nlohmann::json Do(const std::string& command);
  bool Done(const nlohmann::json& reply) const;
  // A part of the stock query's answer (`levels`, `boxes` or `pieces`), held by value so a loop
  // over it outlives the answer.
  nlohmann::json Stock(const char* part);
  nlohmann::json Value(const std::string& query);
  nlohmann::json State();
  int64_t Money();
  nlohmann::json CarriedBox();
  std::string Pick(const std::vector<std::string>& from);

  void Order();
  void Carry();
  void StockLevel();
  void Price();
  void OpenOrClose();
  void Serve();
  void Settle(const nlohmann::json& desk);
  void MoveRack();
  void EndDay();
  void Wait();
  void ThrowIntoTheBin();

  GameSession& game_;
  StockLedger& ledger_;
  std::mt19937& rng_;
  int commandsLeft_;
  bool trace_;  // KILL_TRACE set: every command and its answer to standard error
  std::string action_;
  std::deque<std::string> recent_;
  std::vector<std::string> liveFaults_;
  // What was scanned at the desk, by the customer it was scanned for.
  struct Scanned {
    Tally products;
    int64_t cents = 0;
  };
  std::map<std::string, Scanned> scanned_;
};

}  // namespace cs::test
