#pragma once
// The store's stock counted through the script driver's queries, and the ledger of what the
// player paid for and sold that a count after any stop must agree with: every product on a
// level, in a box or sold, each paid delivery once, each piece once where it was last put down,
// and the money with what it bought.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameSession.h"

namespace cs::test {

using Tally = std::map<std::string, int>;  // how many of each product line, or of each piece

struct PiecePose {
  std::string name;
  double x = 0, z = 0, yaw = 0;
};

// A piece's name without the copy's "(Clone)" or the offer's " Ad": the name its record keeps.
std::string PieceName(const std::string& objectName);

// The store as the game shows it at one moment.
struct StoreCount {
  Tally products;  // on the levels and in the player's boxes (the free offer's box is not theirs)
  Tally pieces;    // racks and fridges by name, the free offer's left out
  std::vector<PiecePose> poses;
  int64_t money = 0;  // cents, as every amount here
  int64_t spentToday = 0, takenToday = 0;
  int day = 0;
  int64_t pastTakenLessSpent = 0;  // over the finished days of the history
  int finishedDays = 0, lastFinishedDay = 0;
  std::string Describe() const;
};

StoreCount CountStore(GameSession& game);

// Seconds the load takes to rebuild the saved boxes of the data directory (one a second, each
// filling 1.5 s after it appears), with a margin.
double SecondsToRebuild(const std::filesystem::path& dataDir);

class StockLedger {
 public:
  // A cycle starts from what the restarted game counted; `opening` is the money the store
  // started its first day with.
  void Start(const StoreCount& base, int64_t opening);
  // A step the game takes on the next command: money changed by `moneyDelta`, products and
  // pieces gained (or, negative, sold). Until Drop it counts as possibly taken.
  void Expect(std::string what, int64_t moneyDelta, const Tally& products, const Tally& pieces);
  // The step expected last did not happen (the game refused it).
  void Drop();
  // Enough frames have run since the last step that everything so far is saved.
  void Firm();
  // A piece put down at `to`, from where it stood at `from`.
  void PutDown(const PiecePose& from, const PiecePose& to);
  // The faults the count after a restart shows, each starting with its class.
  std::vector<std::string> Check(const StoreCount& after) const;
  // How many pieces of that name the store holds once every step so far has happened.
  int ExpectedPieces(const std::string& name) const;

 private:
  struct Step {
    std::string what;
    int64_t money;
    Tally products, pieces;
  };
  struct Track {
    std::vector<PiecePose> poses;  // each put-down in turn, the first where it stood
    size_t firm = 0;               // the newest pose surely saved
  };
  std::vector<Step> steps_;  // steps_[0] is the start
  size_t firm_ = 0;
  std::vector<Track> tracks_;
  int64_t opening_ = 0;
  StoreCount base_;
};

}  // namespace cs::test
