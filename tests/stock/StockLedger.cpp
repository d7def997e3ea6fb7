/*
 * Counts what the store holds and compares it with what the payments, sales and moves should have
 * left. CountStore reads the running game into a StoreCount; Start makes one the first step, and
 * Expect adds a step holding the whole expected state after each change. Drop takes back a refused
 * step, and Firm marks the newest step and poses as surely saved. Check then accepts a later count
 * that matches the firm step or one after it, and words each mismatch as a fault.
 */
#include "StockLedger.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cs::test {

using nlohmann::json;

namespace {

// Rounded to the nearest cent; a value that is not a number, such as a null, counts as zero.
int64_t CentsOf(const json& v) {
  return v.is_number() ? std::llround(v.get<double>() * 100) : 0;
}

// Zero entries say nothing: a line sold out equals a line never stocked.
Tally WithoutZeros(Tally t) {
  std::erase_if(t, [](const auto& e) { return e.second == 0; });
  return t;
}

std::string Show(const Tally& t) {
  std::ostringstream out;
  out << '{';
  for (const auto& [name, n] : t) out << ' ' << name << ' ' << n;
  out << " }";
  return out.str();
}

// The sign is written apart from the digits, because -5 / 100 is 0 and would lose it: -5 cents
// becomes "-0.05".
std::string ShowMoney(int64_t cents) {
  std::ostringstream out;
  out << (cents < 0 ? "-" : "") << std::llabs(cents) / 100 << '.' << (std::llabs(cents) % 100) / 10
      << std::llabs(cents) % 10;
  return out.str();
}

std::string ShowPose(const PiecePose& p) {
  std::ostringstream out;
  out.precision(4);
  out << p.name << " at (" << p.x << ", " << p.z << ") turned " << p.yaw;
  return out.str();
}

// The turn is compared around the circle: 359.5 and 0.3 differ by 359.2, which is 0.8 the other
// way, so they are the same. Positions may differ by less than 0.05 on each axis.
bool SamePose(const PiecePose& a, const PiecePose& b) {
  double turn = std::fmod(std::fabs(a.yaw - b.yaw), 360.0);
  return a.name == b.name && std::fabs(a.x - b.x) < 0.05 && std::fabs(a.z - b.z) < 0.05 &&
         std::min(turn, 360.0 - turn) < 1.0;
}

int Sum(const Tally& t) {
  int n = 0;
  for (const auto& e : t) n += e.second;
  return n;
}

// How far two tallies are apart, product by product.
int Distance(const Tally& a, const Tally& b) {
  // The second loop adds only names missing from a, so none counts twice: {Oat_Flakes 3} against
  // {Oat_Flakes 5, Wheat_Loaf 2} gives 2 + 2 = 4.
  int d = 0;
  for (const auto& [name, n] : a) d += std::abs(n - (b.count(name) ? b.at(name) : 0));
  for (const auto& [name, n] : b)
    if (!a.count(name)) d += std::abs(n);
  return d;
}

}  // namespace

// Reduces an object's name to the one the ledger uses: "Rack (Clone)" loses its tag and then the
// space left at the end, and matches the "Rack" entered by an order.
std::string PieceName(const std::string& objectName) {
  std::string name = objectName;
  for (const char* tag : {"(Clone)", " Ad"})
    for (size_t at; (at = name.find(tag)) != std::string::npos;) name.erase(at, strlen(tag));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::string StoreCount::Describe() const {
  std::ostringstream out;
  out << "money " << ShowMoney(money) << ", products " << Show(products) << ", pieces "
      << Show(pieces) << ", day " << day << " (spent " << ShowMoney(spentToday) << ", taken "
      << ShowMoney(takenToday) << "), " << finishedDays << " finished days";
  return out.str();
}

// Needs the scene loaded and its objects rebuilt, or pieces and boxes not yet there would be
// missing from the count. Ad boxes and ad pieces are left out, since no payment accounts for them.
StoreCount CountStore(GameSession& game) {
  StoreCount c;
  json stock = game.Value("stock");
  for (const json& level : stock["levels"])
    if (level["count"].get<int>() > 0) c.products[level["product"]] += level["count"].get<int>();
  for (const json& box : stock["boxes"])
    if (!box["ad"].get<bool>() && box["count"].get<int>() > 0)
      c.products[box["product"]] += box["count"].get<int>();
  for (const json& piece : stock["pieces"]) {
    if (piece["ad"].get<bool>()) continue;
    PiecePose pose{PieceName(piece["name"]), piece["x"], piece["z"], piece["yaw"]};
    ++c.pieces[pose.name];
    c.poses.push_back(pose);
  }
  json state = game.Value("state");
  c.money = CentsOf(state["state"]["money"]);
  c.day = state["state"]["day"];
  c.spentToday = CentsOf(game.Value("pref get amountused"));
  c.takenToday = CentsOf(game.Value("pref get productsselling"));
  // Finished days are summed as takings less spending, and the last day listed gives its number;
  // with none finished, the defaults stay.
  for (const json& d : game.Value("days")) {
    c.pastTakenLessSpent += CentsOf(d["taken"]) - CentsOf(d["spent"]);
    ++c.finishedDays;
    c.lastFinishedDay = d["day"];
  }
  return c;
}

// Allows one second for each saved object and 3.5 more, so 12 objects give 15.5. A file that is
// absent or does not parse counts as no objects, because parsing is told not to throw.
double SecondsToRebuild(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "gamedata.json");
  json data = json::parse(in, nullptr, false);
  size_t entries = 0;
  if (data.is_object() && data["instantiatedObjects"].is_array())
    entries = data["instantiatedObjects"].size();
  return static_cast<double>(entries) + 3.5;
}

// Makes the count after a restart the new starting point, so one stop's faults are not reported
// again after the next. This step is firm from the outset, and each piece gets a track with a
// single pose.
void StockLedger::Start(const StoreCount& base, int64_t opening) {
  base_ = base;
  steps_ = {
      Step{"the restart", base.money, WithoutZeros(base.products), WithoutZeros(base.pieces)}};
  firm_ = 0;
  opening_ = opening;
  tracks_.clear();
  for (const PiecePose& p : base.poses) tracks_.push_back(Track{{p}, 0});
}

// Each step is a full copy of the one before with the changes added, so Check can compare a count
// with any step directly. Sales pass negative product counts, and a line sold down to zero is
// removed to equal a count without it.
void StockLedger::Expect(std::string what, int64_t moneyDelta, const Tally& products,
                         const Tally& pieces) {
  Step next = steps_.back();
  next.what = std::move(what);
  next.money += moneyDelta;
  for (const auto& [name, n] : products) next.products[name] += n;
  for (const auto& [name, n] : pieces) next.pieces[name] += n;
  next.products = WithoutZeros(next.products);
  next.pieces = WithoutZeros(next.pieces);
  steps_.push_back(std::move(next));
}

// Takes back only a step that is not yet firm, so at least one step remains for Expect to build
// on.
void StockLedger::Drop() {
  if (steps_.size() > firm_ + 1) steps_.pop_back();
}

// Older steps stay in the list, but Check no longer accepts them.
void StockLedger::Firm() {
  firm_ = steps_.size() - 1;
  for (Track& t : tracks_) t.firm = t.poses.size() - 1;
}

// Matches the latest pose of each track, so a piece moved twice stays on one track. A piece
// without one, such as a rack delivered since the restart, gets a new track in which both places
// are accepted until Firm.
void StockLedger::PutDown(const PiecePose& from, const PiecePose& to) {
  for (Track& t : tracks_)
    if (SamePose(t.poses.back(), from)) {
      t.poses.push_back(to);
      return;
    }
  tracks_.push_back(Track{{from, to}, 0});
}

int StockLedger::ExpectedPieces(const std::string& name) const {
  auto found = steps_.back().pieces.find(name);
  return found == steps_.back().pieces.end() ? 0 : found->second;
}

// The words before each fault's colon are its class, by which the test groups its totals, so they
// must hold no changing values.
std::vector<std::string> StockLedger::Check(const StoreCount& after) const {
  std::vector<std::string> faults;
  const Tally products = WithoutZeros(after.products), pieces = WithoutZeros(after.pieces);
  // The saved store is the ledger as it stood after one step: the last surely saved one or
  // one of those the stop may have caught unsaved.
  std::vector<size_t> moneyAt, stockAt, piecesAt;
  // Money, products and pieces may each match some step and still not the same one. whole means
  // one step matched all three, together that one matched money and products.
  bool whole = false, together = false;
  for (size_t k = firm_; k < steps_.size(); ++k) {
    bool money = std::llabs(after.money - steps_[k].money) <= 1;
    bool stock = products == steps_[k].products, sameP = pieces == steps_[k].pieces;
    if (money) moneyAt.push_back(k);
    if (stock) stockAt.push_back(k);
    if (sameP) piecesAt.push_back(k);
    whole |= money && stock && sameP;
    together |= money && stock;
  }
  auto nearest = [&](auto distance) {
    // Starts from the newest step and moves only to a strictly closer one, so a tie with the
    // newest keeps it.
    size_t best = steps_.size() - 1;
    for (size_t k = firm_; k < steps_.size(); ++k)
      if (distance(steps_[k]) < distance(steps_[best])) best = k;
    return steps_[best];
  };
  if (!whole) {
    if (stockAt.empty()) {
      const Step& s = nearest([&](const Step& st) { return Distance(products, st.products); });
      // Totals tell the cases apart: fewer products than the nearest step are lost, more are
      // doubled, and an equal total means one line grew as another shrank.
      faults.push_back(std::string(Sum(products) < Sum(s.products)   ? "products lost"
                                   : Sum(products) > Sum(s.products) ? "products doubled"
                                                                     : "products changed line") +
                       ": " + Show(products) + " where the ledger after '" + s.what + "' has " +
                       Show(s.products));
    }
    if (piecesAt.empty()) {
      const Step& s = nearest([&](const Step& st) { return Distance(pieces, st.pieces); });
      faults.push_back(std::string(Sum(pieces) < Sum(s.pieces) ? "pieces lost" : "pieces doubled") +
                       ": " + Show(pieces) + " where the ledger after '" + s.what + "' has " +
                       Show(s.pieces));
    }
    if (moneyAt.empty()) {
      const Step& s = nearest([&](const Step& st) { return std::llabs(after.money - st.money); });
      faults.push_back("money off the ledger: " + ShowMoney(after.money) +
                       " where the ledger after '" + s.what + "' has " + ShowMoney(s.money));
    }
    if (!moneyAt.empty() && !stockAt.empty() && !together)
      faults.push_back("money apart from its goods: the money is as after '" +
                       steps_[moneyAt.back()].what + "', the products as after '" +
                       steps_[stockAt.back()].what + "'");
    if (faults.empty())
      faults.push_back("pieces apart from their payment: the money and products are as after '" +
                       steps_[moneyAt.back()].what + "', the pieces as after '" +
                       steps_[piecesAt.back()].what + "'");
  }

  // Each counted piece can answer for one track only, so a single rack cannot stand in for two
  // expected at the same spot.
  std::vector<bool> used(after.poses.size(), false);
  for (const Track& t : tracks_) {
    bool found = false;
    for (size_t i = 0; i < after.poses.size() && !found; ++i)
      for (size_t p = t.firm; p < t.poses.size() && !found; ++p)
        if (!used[i] && SamePose(after.poses[i], t.poses[p])) used[i] = found = true;
    if (found) continue;
    std::string standing;
    for (const PiecePose& p : after.poses)
      if (p.name == t.poses.back().name) standing += (standing.empty() ? "" : ", ") + ShowPose(p);
    // With a move not yet firm, the last surely saved place is named as well, since the piece
    // could rightly have stood there.
    faults.push_back(
        "piece not where put down: " + ShowPose(t.poses.back()) +
        (t.firm + 1 < t.poses.size() ? " (or " + ShowPose(t.poses[t.firm]) + ")" : std::string()) +
        " is not in the store; there stands " + (standing.empty() ? "none" : standing));
  }

  // The day's figures and the history of days account for every cent the money moved by since
  // the restart, and the day counter for every finished day.
  auto unbooked = [this](const StoreCount& c) {
    // Money the books do not explain. With 5000.00 at the opening, 300.00 from past days, 40.00
    // taken and 100.00 spent today, the books give 5240.00; holding 5250.00 leaves 10.00 unbooked.
    return c.money - (opening_ + c.pastTakenLessSpent + c.takenToday - c.spentToday);
  };
  // Only a change since the restart is a fault, so a difference already there is not reported
  // again. Two cents are allowed for rounding.
  if (std::llabs(unbooked(after) - unbooked(base_)) > 2)
    faults.push_back("books off: the money moved by " + ShowMoney(after.money - base_.money) +
                     ", the days' takings less spending by " +
                     ShowMoney(after.money - base_.money - unbooked(after) + unbooked(base_)));
  // The day and the number of finished days must advance together: day 4 after 3 finished may
  // become day 6 after 5, not day 5 after 5. The last finished day's number has to keep the same
  // step.
  if (after.day - after.finishedDays != base_.day - base_.finishedDays ||
      (after.finishedDays > 0 &&
       after.lastFinishedDay != after.finishedDays + base_.lastFinishedDay - base_.finishedDays))
    faults.push_back("day replayed: day " + std::to_string(after.day) + " after " +
                     std::to_string(after.finishedDays) + " finished days, the last numbered " +
                     std::to_string(after.lastFinishedDay) + " (at the restart before: day " +
                     std::to_string(base_.day) + " after " + std::to_string(base_.finishedDays) +
                     ")");
  return faults;
}

}  // namespace cs::test
