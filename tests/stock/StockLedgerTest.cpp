// The ledger the random kill test judges a restarted store by: a stop may catch the steps after
// the last surely saved one unsaved, but only whole, so the count must be the store as it stood
// after one of them, with money, products and pieces from the same moment.
#include <gmock/gmock.h>

#include "StockLedger.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr int64_t kOpening = 100000;  // the money of the first morning, in cents

StoreCount Store(int64_t money, Tally products, Tally pieces = {{"Rack1", 1}}) {
  StoreCount c;
  c.money = money;
  c.products = std::move(products);
  c.pieces = std::move(pieces);
  c.takenToday = money - kOpening;  // the day's books account for the money
  c.day = 1;
  return c;
}

// From 1000.00 and 8 Hulk_Head: a box of Oat_Flakes paid (16.00) and saved; then a sale of two
// Hulk_Head (4.00) and a rack paid (200.00) that the stop may have caught.
StockLedger PlayedLedger() {
  StockLedger ledger;
  ledger.Start(Store(100000, {{"Hulk_Head", 8}}), kOpening);
  ledger.Expect("the order of 8 Oat_Flakes", -1600, {{"Oat_Flakes", 8}}, {});
  ledger.Firm();
  ledger.Expect("the sale of 2", 400, {{"Hulk_Head", -2}}, {});
  ledger.Expect("the order of 1 Rack", -20000, {}, {{"Rack", 1}});
  return ledger;
}

std::vector<std::string> Classes(const std::vector<std::string>& faults) {
  std::vector<std::string> out;
  for (const std::string& f : faults) out.push_back(f.substr(0, f.find(':')));
  return out;
}

TEST(StockLedger, TheStoreAsAfterAnyStepTheStopMayHaveCaughtHolds) {
  const StockLedger ledger = PlayedLedger();
  struct Case {
    const char* what;
    StoreCount after;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"saved up to the order", Store(98400, {{"Hulk_Head", 8}, {"Oat_Flakes", 8}}), {}},
      {"saved up to the sale", Store(98800, {{"Hulk_Head", 6}, {"Oat_Flakes", 8}}), {}},
      {"everything saved",
       Store(78800, {{"Hulk_Head", 6}, {"Oat_Flakes", 8}}, {{"Rack1", 1}, {"Rack", 1}}),
       {}},
      {"before the saved order",
       Store(100000, {{"Hulk_Head", 8}}),
       {"products lost", "money off the ledger"}},
      {"a product lost", Store(98800, {{"Hulk_Head", 5}, {"Oat_Flakes", 8}}), {"products lost"}},
      {"a box doubled", Store(98800, {{"Hulk_Head", 6}, {"Oat_Flakes", 16}}), {"products doubled"}},
      {"a product changed its line",
       Store(98800, {{"Hulk_Head", 5}, {"Oat_Flakes", 9}}),
       {"products changed line"}},
      {"the sale's money without its products",
       Store(98800, {{"Hulk_Head", 8}, {"Oat_Flakes", 8}}),
       {"money apart from its goods"}},
      {"the rack without its payment",
       Store(98800, {{"Hulk_Head", 6}, {"Oat_Flakes", 8}}, {{"Rack1", 1}, {"Rack", 1}}),
       {"pieces apart from their payment"}},
      {"a rack doubled",
       Store(78800, {{"Hulk_Head", 6}, {"Oat_Flakes", 8}}, {{"Rack1", 1}, {"Rack", 2}}),
       {"pieces doubled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Classes(ledger.Check(c.after)), c.faults);
  }
}

TEST(StockLedger, APieceStandsWhereItWasLastPutDownOrAtAPutDownTheStopCaught) {
  auto withPoses = [](std::vector<PiecePose> poses) {
    StoreCount c = Store(100000, {});
    c.pieces = {{"Rack2", 1}};
    c.poses = std::move(poses);
    return c;
  };
  const PiecePose start{"Rack2", -1.5, 8, 180}, first{"Rack2", 2, 9.5, 270},
      second{"Rack2", 3, 4, -90};
  StockLedger ledger;
  ledger.Start(withPoses({start}), kOpening);
  ledger.PutDown(start, first);
  ledger.Firm();
  ledger.PutDown(first, second);
  EXPECT_THAT(ledger.Check(withPoses({first})), IsEmpty());
  EXPECT_THAT(ledger.Check(withPoses({{"Rack2", 3.01, 4, 270}})), IsEmpty())
      << "a quarter turn is the same turned either way round";
  EXPECT_THAT(ledger.Check(withPoses({start})),
              ElementsAre(StartsWith("piece not where put down: Rack2 at (3, 4)")));
}

TEST(StockLedger, TheDaysBooksAndTheDayCounterMoveWithTheMoney) {
  StoreCount base = Store(100000, {});
  StockLedger ledger;
  ledger.Start(base, kOpening);
  ledger.Expect("the sale of 1", 200, {}, {});
  StoreCount booked = base;
  booked.money += 200;
  booked.takenToday += 200;
  EXPECT_THAT(ledger.Check(booked), IsEmpty());
  StoreCount unbooked = booked;
  unbooked.takenToday -= 200;
  EXPECT_THAT(Classes(ledger.Check(unbooked)), ElementsAre("books off"));
  // A finished day in the history whose counter rolled back: the day is played again.
  StoreCount replayed = booked;
  replayed.finishedDays = 1;
  replayed.lastFinishedDay = 1;
  EXPECT_THAT(Classes(ledger.Check(replayed)), ElementsAre("day replayed"));
  replayed.day = 2;
  EXPECT_THAT(ledger.Check(replayed), IsEmpty());
}

}  // namespace
}  // namespace cs::test
