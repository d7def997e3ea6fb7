/*
 * Plays a store at random through text commands until the game is gone. PlayOne reads how the
 * store stands, weighs the actions and runs one; each action is a series of commands that all pass
 * through Do. Do counts down to the kill, keeps the last commands for a report, and throws
 * GameStopped when the game is gone, which unwinds the running action. Order and Settle enter
 * expected changes in the ledger, MoveRack enters poses, and Do firms them after a long enough
 * command. action_ moves on within an action, so a report names the stage a stop caught.
 */
#include "Shopper.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

namespace cs::test {

using nlohmann::json;

namespace {

// The product lines a first-level store may order.
const std::vector<std::string> kLines = {"Hulk_Head", "Oat_Flakes", "Spring_Water", "Wheat_Loaf",
                                         "Tomato_Soup"};
// Compared with all the racks the ledger expects, those counted at the restart included, not just
// those bought in this run.
constexpr int kMostBoughtRacks = 2;
// Boxes on the floor and deliveries still queued count together; from four on, ordering gets no
// weight.
constexpr int kEnoughBoxes = 4;

// Rounds instead of truncating: 0.29 * 100 is a little under 29 in binary and would lose a cent.
// Anything but a number counts as zero.
int64_t CentsOf(const json& v) {
  return v.is_number() ? std::llround(v.get<double>() * 100) : 0;
}

// Whether a command runs frames enough (a quarter second of game time) that the settings
// commit of every earlier step has landed.
bool SettlesEarlierSteps(const std::string& command) {
  // A command of another form matches none of the three patterns and settles nothing. "wait 0.20"
  // is too short, "frames 15" is just enough, and a walk is judged by its third argument.
  double seconds = 0;
  int frames = 0;
  char h[16], v[16];
  if (std::sscanf(command.c_str(), "wait %lf", &seconds) == 1) return seconds >= 0.25;
  if (std::sscanf(command.c_str(), "frames %d", &frames) == 1) return frames >= 15;
  if (std::sscanf(command.c_str(), "walk %15s %15s %lf", h, v, &seconds) == 3)
    return seconds >= 0.25;
  return false;
}

// Two decimals serve for waits and also for the amounts given as change or typed for a card, so
// 12.5 becomes "12.50".
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

}  // namespace

// The game, ledger and generator are held by reference and must outlive the shopper. KILL_TRACE
// only has to be set; its value is not read.
Shopper::Shopper(GameSession& game, StockLedger& ledger, std::mt19937& rng, int commandsBeforeKill)
    : game_(game),
      ledger_(ledger),
      rng_(rng),
      commandsLeft_(commandsBeforeKill),
      trace_(std::getenv("KILL_TRACE") != nullptr) {}

// The order of these names must match the rows of the table in PlayOne, which looks a name up by
// the index of the row it drew.
const std::vector<std::string>& Shopper::Actions() {
  static const std::vector<std::string> names = {"order", "carry", "stock", "price", "sign",
                                                 "serve", "move",  "day",   "wait"};
  return names;
}

// Draws in proportion to weight by subtracting the weights from the roll until it falls below
// zero. A closed store with no boxes and no stock has weights 6 0 0 0 1 0 3 1 2, total 13. A roll
// of 8 goes to 2 after Order and 1 after OpenOrClose, then below zero at MoveRack.
void Shopper::PlayOne() {
  // What a player would do next depends on where the store stands: a box in the hands goes onto
  // the levels, a queue at the desk gets served, an empty store orders. Each action possible now
  // gets its weight, and one is drawn.
  action_ = "between actions";
  json state = State();
  // A panel that stopped the clock is closed first, and the state is read again because the
  // weights below depend on it.
  if (state["timeScale"] == 0.0 && Do("active exitButton")["value"] == true) {
    Do("press exitButton");
    state = State();
  }
  json stock = Value("stock");
  // Queued deliveries count as boxes too, so the shopper does not keep ordering while earlier
  // orders are on their way.
  const int coming = static_cast<int>(Do("deliveries")["value"]["queued"].size());
  int onFloor = 0, stocked = 0;
  for (const json& box : stock["boxes"]) onFloor += box["ad"] == false && box["carried"] == false;
  const int boxes = coming + onFloor;
  for (const json& level : stock["levels"]) stocked += level["count"].get<int>();
  const bool carrying = !state["carried"].is_null(), open = state["storeState"] == "open";
  const int customers = state["customers"].is_number() ? state["customers"].get<int>() : 0;
  const std::vector<std::pair<void (Shopper::*)(), int>> table = {
      {&Shopper::Order, boxes < kEnoughBoxes ? 6 : 0},
      {&Shopper::Carry, !carrying && onFloor > 0 ? 10 : 0},
      {&Shopper::StockLevel, carrying ? 16 : 0},
      {&Shopper::Price, stocked > 0 ? 2 : 0},
      {&Shopper::OpenOrClose, open          ? 1
                              : stocked > 0 ? 8
                                            : 1},
      {&Shopper::Serve, open && customers > 0 ? 12 : 0},
      {&Shopper::MoveRack, carrying ? 0 : 3},
      {&Shopper::EndDay, 1},
      {&Shopper::Wait, coming > 0 && onFloor == 0 ? 6 : 2}};
  // The total is never zero, since EndDay has weight 1 in every state; the modulo below relies on
  // that.
  int total = 0;
  for (const auto& e : table) total += e.second;
  int roll = static_cast<int>(rng_() % static_cast<unsigned>(total));
  if (trace_) {
    std::cerr << "weights";
    for (const auto& e : table) std::cerr << ' ' << e.second;
    std::cerr << ", roll " << roll << "\n";
  }
  for (size_t i = 0; i < table.size(); ++i) {
    // A row of weight zero cannot be drawn: the roll is still zero or more on reaching it and
    // stays so.
    roll -= table[i].second;
    if (roll < 0) {
      action_ = Actions()[i];
      (this->*table[i].first)();
      return;
    }
  }
}

std::string Shopper::RecentCommands() const {
  std::string out;
  for (const std::string& c : recent_) out += "  " + c + "\n";
  return out;
}

// The one way to the game for every action and query, so queries use up the command budget as
// well. With a budget of 3, three commands are sent and the fourth becomes the kill; a negative
// budget never reaches zero.
json Shopper::Do(const std::string& command) {
  if (commandsLeft_ == 0) {
    std::string after = recent_.empty() ? "the start" : "'" + recent_.back() + "'";
    // Recorded before it is sent, so the report ends with the kill itself.
    recent_.push_back("kill");
    game_.Send("kill");
    throw GameStopped{"the driver's kill after " + after};
  }
  if (commandsLeft_ > 0) --commandsLeft_;
  recent_.push_back(command);
  if (recent_.size() > 40) recent_.pop_front();
  json reply = game_.Send(command);
  if (!reply.is_object()) throw GameStopped{"SIGKILL during '" + command + "'"};
  if (trace_)
    std::cerr << action_ << ": " << command << "  " << reply.dump().substr(0, 300) << "\n";
  // Queries' long answers are left out of the report.
  if (!reply.contains("value") && !reply.contains("state")) recent_.back() += "  " + reply.dump();
  // Done only after the answer, when the frames have run. A stop during the command leaves the
  // earlier steps open, and the check then accepts the store with or without them.
  if (SettlesEarlierSteps(command)) ledger_.Firm();
  return reply;
}

// A missing "ok" counts as failure, and a reply with a "refused" entry is not done even when "ok"
// is true.
bool Shopper::Done(const json& reply) const {
  return reply.value("ok", false) && !reply.contains("refused");
}

json Shopper::Stock(const char* part) {
  return Do("stock")["value"][part];
}

json Shopper::Value(const std::string& query) {
  return Do(query)["value"];
}

json Shopper::State() {
  return Do("state")["state"];
}

int64_t Shopper::Money() {
  return CentsOf(State()["money"]);
}

// Gives a JSON null when no box is carried, which callers test with is_null().
json Shopper::CarriedBox() {
  for (const json& box : Stock("boxes"))
    if (box["carried"] == true) return box;
  return nullptr;
}

// The list must not be empty, as the modulo is by its size; callers return early or choose another
// list when it is.
std::string Shopper::Pick(const std::vector<std::string>& from) {
  return from[rng_() % from.size()];
}

// Fills the cart, reads it back from the screen and enters the whole order in the ledger as one
// step: less money, more products and pieces. The ledger thus follows the cart's counts, not the
// presses made here.
void Shopper::Order() {
  if (!Done(Do("press storeBasketButton"))) return;
  Do("press tab0");
  // One or two draws, which may fall on the same line.
  for (int k = 0, kinds = 1 + static_cast<int>(rng_() % 2); k < kinds; ++k)
    Do("press " + Pick(kLines) + "/buyButton");
  if (ledger_.ExpectedPieces("Rack") < kMostBoughtRacks && rng_() % 4 == 0) {
    Do("press tab1");
    Do("press Rack/buyButton");
  }
  // The cart as it stands, with whatever an earlier refused payment left in it.
  Tally products, pieces;
  std::string what = "the order of";
  for (const std::string& line : kLines)
    if (json n = Do("text " + line + "/count"); n["ok"] == true) {
      products[line] = std::stoi(n["value"].get<std::string>());
      what += " " + std::to_string(products[line]) + " " + line;
    }
  if (json n = Do("text Rack/count"); n["ok"] == true) {
    pieces["Rack"] = std::stoi(n["value"].get<std::string>());
    what += " and " + std::to_string(pieces["Rack"]) + " Rack";
  }
  std::string totalText = Do("text totalValue")["value"];
  // The shown total is turned back into cents, "12.50" into 1250, to be compared exactly with the
  // money before and after.
  int64_t total = std::llround(std::stod(totalText) * 100);
  int64_t before = Money();
  ledger_.Expect(what, -total, products, pieces);
  action_ = "order (paid)";
  if (!Done(Do("press BuyAllProducts"))) {
    // Only a press lies between Expect and here, and a press never firms the ledger, so the entry
    // is still there to take back.
    ledger_.Drop();
  } else if (int64_t after = Money(); after != before - total) {
    liveFaults_.push_back("the order took " + std::to_string(before - after) +
                          " cents where the cart said " + totalText);
  }
  Do("press OnClose");
  // Now and then the wait is cut short with energy, as a player in a hurry does.
  if (rng_() % 3 == 0) Do("press InstantCalling");
}

void Shopper::Carry() {
  if (!State()["carried"].is_null()) return;
  std::vector<std::string> boxes;
  for (const json& box : Stock("boxes"))
    if (box["ad"] == false) boxes.push_back(box["id"]);
  if (boxes.empty()) return;
  std::string box = Pick(boxes);
  Do("goto " + box);
  Do("frames 3");
  Do("press _interractButton");
  action_ = "carry (picked up)";
  Do("frames 2");
}

void Shopper::ThrowIntoTheBin() {
  // Just in front of the bin, looking across it at the computer: the box drops into it.
  Do("goto 8.2 7.7");
  Do("aim Computer");
  Do("frames 3");
  action_ = "carry (into the bin)";
  Do("press _throwButton");
  Do("wait 1.5");
}

// Moves pieces from the carried box to one level. The ledger needs no entry, because the count
// adds up boxes and levels alike.
void Shopper::StockLevel() {
  json box = CarriedBox();
  if (box.is_null()) return;
  int count = box["count"];
  if (count == 0) {
    // Only an emptied box goes into the bin: what is in a binned box is the player's to lose.
    ThrowIntoTheBin();
    return;
  }
  Do("press _openBoxButton");
  action_ = "stock (box open)";
  Do("frames 2");
  std::vector<std::string> same, empty;
  for (const json& level : Stock("levels")) {
    if (level["product"] == box["product"]) same.push_back(level["id"]);
    if (level["count"] == 0) empty.push_back(level["id"]);
  }
  if (same.empty() && empty.empty()) return;
  // With both kinds on offer, a level already holding the product is chosen two times in three;
  // with one kind, that one is used without a draw.
  std::string level =
      !same.empty() && (empty.empty() || rng_() % 3 != 0) ? Pick(same) : Pick(empty);
  Do("goto " + level);
  Do("aim " + level);
  Do("frames 3");
  // From one press up to as many as the box held. The count is at least 1 here, since an empty box
  // has already returned.
  for (int k = 0, n = 1 + static_cast<int>(rng_() % static_cast<unsigned>(count)); k < n; ++k) {
    Do("press _interractButton");
    Do("frames 3");
  }
  Do("wait 0.5");
  // Asked again because the presses changed the count, and the copy in box is from before them.
  json left = CarriedBox();
  if (left.is_null()) return;
  if (left["count"] == 0 && rng_() % 2 == 0) {
    ThrowIntoTheBin();
  } else if (rng_() % 4 == 0) {
    // Put down on the floor with what is left in it.
    action_ = "carry (thrown down)";
    Do("press _throwButton");
    // Between 0.1 and 2.0 seconds. The two shortest waits do not firm the ledger, so stops close
    // to the throw occur too.
    Do("wait " + Seconds(0.1 + (rng_() % 20) / 10.0));
  }
}

void Shopper::Price() {
  std::vector<std::string> stocked;
  for (const json& level : Stock("levels"))
    if (level["count"] > 0) stocked.push_back(level["id"]);
  if (stocked.empty()) return;
  std::string level = Pick(stocked);
  Do("goto " + level);
  Do("aim " + level);
  Do("frames 3");
  if (!Done(Do("press priceButton"))) return;
  action_ = "price (panel open)";
  Do("frames 2");
  // One direction for the whole visit, pressed zero to three times; with zero the price is
  // confirmed unchanged.
  const char* step = rng_() % 2 ? "press plus" : "press minus";
  for (int k = 0, n = static_cast<int>(rng_() % 4); k < n; ++k) Do(step);
  Do("press OKButton");
  Do("frames 2");
}

void Shopper::OpenOrClose() {
  // Named after what the press will do, so the state has to be read before it.
  action_ = State()["storeState"] == "open" ? "close" : "open";
  Do("goto SignBoard");
  Do("frames 3");
  Do("press _interractButton");
  Do("frames 2");
}

void Shopper::Settle(const json& desk) {
  // What was scanned for the served customer is what this sale sells.
  const std::string customer =
      desk["targetCustomer"].is_string() ? desk["targetCustomer"].get<std::string>() : "";
  // (Products scanned before the desk named its customer count for the one it names now.)
  Tally sold;
  int64_t scannedCents = 0;
  // When the desk names no customer both keys are the same; the first pass erases the entry, so
  // the second adds nothing.
  for (const std::string& key : {customer, std::string()}) {
    for (const auto& [line, n] : scanned_[key].products) sold[line] -= n;
    scannedCents += scanned_[key].cents;
    scanned_.erase(key);
  }
  int64_t total = CentsOf(desk["total"]);
  int64_t before = Money();
  if (!Done(Do("tap payment"))) return;
  json open = Do("checkout")["value"];
  action_ = open["panel"] == "change" ? "serve (cash)" : "serve (card)";
  std::string confirm;
  // The panel that opened decides how to pay: change is handed out for cash, while for a card the
  // total is typed in.
  if (open["panel"] == "change") {
    Do("give " + Seconds(open["change"].get<double>()));
    confirm = "press changeConfirm";
  } else {
    Do("type " + Seconds(static_cast<double>(total) / 100));
    confirm = "press cardConfirm";
  }
  // The sold counts are negative, so their sum is negated to report how many products were sold.
  ledger_.Expect("the sale of " + std::to_string(-[&] {
                   int n = 0;
                   for (const auto& e : sold) n += e.second;
                   return n;
                 }()) +
                     " by " + open["panel"].get<std::string>(),
                 total, sold, {});
  if (!Done(Do(confirm))) {
    ledger_.Drop();
    return;
  }
  if (total != scannedCents)
    liveFaults_.push_back("a sale's total of " + std::to_string(total) +
                          " cents is not what its scanned products cost, " +
                          std::to_string(scannedCents));
  if (int64_t after = Money(); after != before + total)
    liveFaults_.push_back("a sale of " + std::to_string(total) + " cents moved the money by " +
                          std::to_string(after - before));
}

void Shopper::Serve() {
  if (State()["storeState"] != "open") return;
  Do("goto Desk");
  Do("aim Desk");
  Do("frames 3");
  if (!Done(Do("press _interractButton"))) return;
  action_ = "serve (at the desk)";
  Do("wait 1");
  // At most 25 rounds, so a desk where nothing happens cannot hold the shopper, and one to three
  // payment attempts.
  for (int round = 0, sales = 0, most = 1 + static_cast<int>(rng_() % 3);
       round < 25 && sales < most; ++round) {
    json desk = Do("checkout")["value"];
    if (!desk["products"].empty()) {
      // Kept in a member, not a local, so products scanned on one visit still count if the
      // customer pays on a later one.
      Scanned& scanned =
          scanned_[desk["targetCustomer"].is_string() ? desk["targetCustomer"].get<std::string>()
                                                      : std::string()];
      // Only products whose tap was accepted are counted, as Settle compares their cost with the
      // desk's total.
      for (const json& p : desk["products"])
        if (Done(Do("tap " + p["id"].get<std::string>()))) {
          ++scanned.products[p["name"]];
          scanned.cents += CentsOf(p["price"]);
        }
      Do("wait 1.2");
    } else if (!desk["payment"].is_null()) {
      Settle(desk);
      ++sales;
      Do("wait 2.5");
    } else {
      Do("wait 1");
    }
  }
  Do("press _leaveButton");
  Do("wait 1");
}

// Takes any piece that is not an ad, picks it up, walks and turns with it, then puts it down or
// cancels.
void Shopper::MoveRack() {
  std::vector<json> pieces;
  for (const json& p : Stock("pieces"))
    if (p["ad"] == false) pieces.push_back(p);
  if (pieces.empty()) return;
  const json piece = pieces[rng_() % pieces.size()];
  const std::string id = piece["id"];
  // The pose is noted before the pick-up, because PutDown finds the piece's track by where it
  // stood.
  PiecePose from{PieceName(piece["name"]), piece["x"], piece["z"], piece["yaw"]};
  Do("goto " + id);
  Do("aim " + id);
  Do("frames 3");
  if (!Done(Do("press _interactFurniture"))) return;
  action_ = "move (carried)";
  Do("frames 3");
  static const char* walks[] = {"walk 0 -1 ", "walk -1 0 ", "walk 1 0 ", "walk 0 1 "};
  Do(walks[rng_() % 4] + Seconds(0.1 + (rng_() % 10) / 10.0));
  Do("frames 5");
  for (int k = 0, turns = static_cast<int>(rng_() % 3); k < turns; ++k) {
    action_ = "move (turned)";
    Do(rng_() % 2 ? "press _rotateRightButton" : "press _rotateLeftButton");
    Do("frames 3");
  }
  // Only a green marker is released. Its pose is read before the release and becomes the new
  // place; a cancelled move enters nothing, so the piece is expected where it was.
  json marker = State()["placement"];
  if (marker.is_object() && marker["colour"] == "green") {
    PiecePose to{from.name, marker["x"], marker["z"], marker["yaw"]};
    if (Done(Do("press _releaseButton"))) {
      ledger_.PutDown(from, to);
      action_ = "move (put down)";
    }
    // A stop may come at any frame of the drop that follows.
    Do("wait " + Seconds((rng_() % 26) / 10.0));
  } else {
    Do("press _cancelMoveButton");
    Do("frames 3");
  }
}

// Sets the clock to 20:59 and lets it run on, then ends the day if the button accepts the press.
void Shopper::EndDay() {
  Do("clock 20 59");
  Do("wait 2");
  if (!Done(Do("press dayEndButton"))) return;
  action_ = "day (summary)";
  Do("wait 1");
  Do("press DayEndContinue");
  action_ = "day (next morning)";
  Do("frames 2");
  // Continuing a finished day may ask for a rating, which holds the game until it is closed.
  if (Do("active exitButton")["value"] == true) Do("press exitButton");
  // From 0 to 29 frames: about half the draws firm the ledger and the rest leave the new morning's
  // steps open to the next command.
  Do("frames " + std::to_string(rng_() % 30));
}

void Shopper::Wait() {
  // With nothing on the floor, a player waits for the next delivery and its filling.
  json lines = Do("deliveries")["value"]["lines"];
  // Between 1.0 and 8.9 seconds, replaced below when a delivery is due and the hands are empty: 12
  // seconds left gives a wait of 13.5 to 14.4.
  double seconds = 1 + (rng_() % 80) / 10.0;
  if (!lines.empty() && CarriedBox().is_null())
    seconds = lines[0]["secondsLeft"].get<double>() + 1.5 + (rng_() % 10) / 10.0;
  Do("wait " + Seconds(seconds));
}

}  // namespace cs::test
