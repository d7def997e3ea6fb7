#include "app/simulate/StorePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cs::sim {

using nlohmann::json;

namespace {

long Cents(double amount) {
  return std::lround(amount * 100);
}

std::string Amount(long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, cents % 100);
  return text;
}

double Number(const json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    try {
      return std::stod(v.get<std::string>());
    } catch (const std::exception&) {
    }
  }
  return 0;
}

// Standing in front of the bin, looking across it at the computer: a box thrown from here lands
// in it (the bin stands at x 8.2, z 8.5).
constexpr const char* kBeforeTheBin = "goto 8.2 7.7";
constexpr int kBoxPieces = 8;
constexpr int kPriceStepCents = 2;

}  // namespace

StorePlayer::StorePlayer(GameLink& game, Policy policy, std::vector<Product> catalog,
                         std::vector<Card> licences, Card cashierService)
    : game_(game),
      policy_(std::move(policy)),
      catalog_(std::move(catalog)),
      licenceCards_(std::move(licences)),
      serviceCard_(cashierService) {}

json StorePlayer::State() {
  return game_.Value("state")["state"];
}

void StorePlayer::Frames(int n) {
  game_.Value("frames " + std::to_string(n));
}

void StorePlayer::Wait(double seconds) {
  Frames(std::max(1, static_cast<int>(std::lround(seconds * 60))));
}

void StorePlayer::GoTo(const std::string& what) {
  game_.Value("goto " + what);
  game_.Value("aim " + what);
  Frames(3);
}

const Product* StorePlayer::Find(const std::string& name) const {
  for (const Product& p : catalog_)
    if (p.name == name) return &p;
  return nullptr;
}

void StorePlayer::Start() {
  for (const json& o : game_.Value("objects Shelf")) {
    if (!o.value("active", false)) continue;
    Level l;
    l.path = o["path"].get<std::string>();
    l.fridge = l.path.find("Fridge") != std::string::npos;
    l.capacity = l.fridge ? 6 : 8;
    levels_.push_back(l);
  }
  if (levels_.empty()) throw GameFailed("the store has no shelf levels");
  for (size_t n = 1; n <= licenceCards_.size(); ++n)
    if (Number(game_.Value("pref get license" + std::to_string(n))) == 1)
      licences_.insert(static_cast<int>(n));
  serviceOwned_ = Number(game_.Value("pref get _service1")) == 1;
  ReadLevels();
  PlanLevels();
}

std::vector<int> StorePlayer::LicencesOwned() const {
  return {licences_.begin(), licences_.end()};
}

void StorePlayer::ReadLevels() {
  std::vector<std::string> queries;
  for (const Level& l : levels_) queries.push_back("shelf " + l.path);
  std::vector<json> answers = game_.Values(queries);
  for (size_t i = 0; i < levels_.size(); ++i) {
    Level& l = levels_[i];
    const json& s = answers[i];
    l.count = s.value("count", 0);
    l.product = l.count > 0 && s["product"].is_string() ? s["product"].get<std::string>() : "";
    l.capacity = std::max(l.capacity, l.count);
  }
}

// The products it may order: the starter range and what its licences unlock, newest first so
// a new licence's products get the next levels that empty. Clothes need the clothing level,
// which the player keeps for them and never reaches in a season.
std::vector<const Product*> StorePlayer::Unlocked() const {
  std::vector<const Product*> out;
  for (const Product& p : catalog_)
    if (!p.clothing && (p.licence == 0 || licences_.count(p.licence))) out.push_back(&p);
  std::stable_sort(out.begin(), out.end(),
                   [](const Product* a, const Product* b) { return a->licence > b->licence; });
  return out;
}

// Every empty food level gets a product, the unlocked range in turn, so each product has a
// couple of levels and a box of eight always finds room across them.
void StorePlayer::PlanLevels() {
  std::vector<const Product*> range = Unlocked();
  if (range.empty()) return;
  size_t next = 0;
  for (Level& l : levels_) {
    if (l.clothing) continue;
    if (l.count == 0 || l.planned.empty()) l.planned = range[next % range.size()]->name;
    ++next;
  }
}

bool StorePlayer::OrdersInTransit() {
  json d = game_.Value("deliveries");
  return !d["queued"].empty() || !d["arrivingNow"].empty() || !d["lines"].empty();
}

void StorePlayer::BuyCards(double money, int storedLevel) {
  int next = 1;
  while (licences_.count(next)) ++next;
  bool licenceDue = next <= static_cast<int>(licenceCards_.size()) &&
                    licenceCards_[next - 1].level <= storedLevel &&
                    policy_.BuysLicence(money, licenceCards_[next - 1].price);
  bool serviceDue = !serviceOwned_ && storedLevel >= serviceCard_.level &&
                    policy_.BuysService(money, serviceCard_.price);
  if (!licenceDue && !serviceDue) return;
  game_.Press("press storeBasketButton");
  game_.Press("press tab2");
  if (licenceDue && game_.Press("press license" + std::to_string(next) + "/buy").empty()) {
    licences_.insert(next);
    money -= licenceCards_[next - 1].price;
    day_.spentOnCards += licenceCards_[next - 1].price;
  }
  serviceDue = serviceDue && policy_.BuysService(money, serviceCard_.price);
  if (serviceDue && game_.Press("press service1/buy").empty()) {
    serviceOwned_ = true;
    day_.spentOnCards += serviceCard_.price;
  }
  game_.Press("press OnClose");
  PlanLevels();
}

void StorePlayer::Order(double money) {
  std::vector<const Product*> range = Unlocked();
  std::map<std::string, int> room, boxes;
  for (const Level& l : levels_) {
    if (l.clothing) continue;
    if (!l.product.empty())
      room[l.product] += l.capacity - l.count;
    else if (!l.planned.empty())
      room[l.planned] += l.capacity;
  }
  // The cart needs strictly more money than its total; the reserve stays untouched.
  long budget = Cents(money - policy_.reserve) - 1;
  bool added = true;
  while (added) {
    added = false;
    for (const Product* p : range) {
      long box = p->buyCents * kBoxPieces;
      if ((boxes[p->name] + 1) * kBoxPieces > room[p->name] || box > budget) continue;
      ++boxes[p->name];
      budget -= box;
      added = true;
    }
  }
  int total = 0;
  for (auto& [name, n] : boxes) total += n;
  if (total == 0) return;
  game_.Press("press storeBasketButton");
  game_.Press("press tab0");
  for (auto& [name, n] : boxes) {
    if (n == 0) continue;
    // Six rows show at a time: turn back to the first page, then on until the row shows.
    std::string button = name + "/buyButton";
    if (game_.Value("active " + button) != true) {
      for (int i = 0; i < 8 && game_.Send("press previousPage").value("ok", false);) ++i;
      for (int i = 0; i < 8 && game_.Value("active " + button) != true; ++i)
        if (!game_.Send("press nextPage").value("ok", false)) break;
    }
    for (int i = 1; i < n; ++i) game_.Press("press " + name + "/PlusFunctionality");
    if (std::string r = game_.Press("press " + button); !r.empty())
      throw GameFailed("adding " + name + " to the cart was refused: " + r);
  }
  if (std::string r = game_.Press("press BuyAllProducts"); !r.empty()) {
    game_.Press("press DeleteAll");
  } else {
    day_.boxesOrdered += total;
  }
  game_.Press("press OnClose");
}

void StorePlayer::CallDeliveriesNow(int energy) {
  for (int i = 0; i < 400; ++i) {
    json d = game_.Value("deliveries");
    if ((d["lines"].empty() && d["queued"].empty()) || energy - 2 < policy_.energyReserve) return;
    std::string r = game_.Press("press InstantCalling");
    if (r == "an instant delivery is on its way") {
      Wait(0.25);  // one box at a time comes at once
      continue;
    }
    if (!r.empty()) return;
    energy -= 2;
    ++day_.instantDeliveries;
  }
}

void StorePlayer::ThrowCarriedBox() {
  game_.Value(kBeforeTheBin);
  game_.Value("aim Computer");
  Frames(3);
  game_.Press("press _throwButton");
  Wait(1.5);
  if (!State()["carried"].is_null()) throw GameFailed("the box did not go into the bin");
}

void StorePlayer::StockBox(const json& box) {
  const std::string product = box["product"].get<std::string>();
  int left = box["count"].get<int>();
  GoTo(box["id"].get<std::string>());
  if (std::string r = game_.Press("press _interractButton"); !r.empty()) return;
  Frames(2);
  if (State()["carried"].is_null()) return;
  // A box that has just come opens once it has settled at the dock.
  for (int i = 0; i < 20 && game_.Value("active _openBoxButton") == true; ++i) {
    game_.Press("press _openBoxButton");
    Frames(6);
  }
  // Its own levels first, then those planned for it, then any empty food level.
  std::vector<Level*> order;
  for (Level& l : levels_)
    if (l.product == product && l.count < l.capacity) order.push_back(&l);
  for (Level& l : levels_)
    if (l.count == 0 && l.planned == product) order.push_back(&l);
  for (Level& l : levels_)
    if (l.count == 0 && l.planned != product && !l.clothing) order.push_back(&l);
  for (Level* l : order) {
    if (left == 0) break;
    if (l->clothing || (l->count > 0 && l->product != product)) continue;
    GoTo(l->path);
    while (left > 0) {
      std::string r = game_.Press("press _interractButton");
      if (r.empty()) {
        --left;
        ++l->count;
        l->product = product;
        Frames(1);
        continue;
      }
      if (r == "the clothing shelf takes only clothes") l->clothing = true;
      if (r == "the shelf is full" || r == "the shelf has no free slot") l->capacity = l->count;
      if (r == "the box is empty") left = 0;
      break;
    }
  }
  day_.wastedPieces += left;
  ThrowCarriedBox();
}

// The delivered boxes that hold something. The free box on offer is claimed by a rewarded
// video, which the policies do not watch.
std::vector<json> StorePlayer::DeliveredBoxes() {
  std::vector<json> out;
  for (const json& b : game_.Value("objects box"))
    if (b["name"] == "Box(Clone)" && b.value("active", false) && b.value("count", 0) > 0 &&
        b["product"].is_string())
      out.push_back(b);
  return out;
}

bool StorePlayer::StockArrivedBoxes() {
  // Listed again after each box: carrying one about moves the others' places in the list.
  std::set<std::string> tried;
  for (int i = 0; i < 64; ++i) {
    std::vector<json> boxes = DeliveredBoxes();
    auto next = std::find_if(boxes.begin(), boxes.end(),
                             [&](const json& b) { return !tried.count(b["id"]); });
    if (next == boxes.end()) return !tried.empty();
    tried.insert((*next)["id"].get<std::string>());
    StockBox(*next);
  }
  return true;
}

// The panel names no product; the player knows it by the cost and market price it shows, and
// prices from the market price it reads there.
void StorePlayer::SetPrices() {
  for (const Level& l : levels_) {
    if (l.product.empty() || priced_.count(l.product)) continue;
    // The price button shows once the aim has rested on a stocked level.
    GoTo(l.path);
    for (int i = 0; i < 5 && game_.Value("active priceButton") != true; ++i) Frames(6);
    if (game_.Value("active priceButton") != true) continue;
    if (!game_.Press("press priceButton").empty()) continue;
    long cost = Cents(Number(game_.Value("text textCost")));
    long market = Cents(Number(game_.Value("text textMarketPrice")));
    long now = Cents(Number(game_.Value("text textPrice")));
    const Product* shown = nullptr;
    for (const Product& p : catalog_)
      if (p.buyCents == cost && p.marketCents == market) shown = &p;
    long target = policy_.PriceCents(market);
    if (shown && !priced_.count(shown->name)) {
      while (now < target && game_.Press("press plus").empty()) now += kPriceStepCents;
      while (now - kPriceStepCents >= target && game_.Press("press minus").empty())
        now -= kPriceStepCents;
      priced_.insert(shown->name);
    }
    game_.Press("press OKButton");
    Frames(3);
  }
}

void StorePlayer::OpenStore() {
  if (State()["storeState"] == "open") return;
  GoTo("SignBoard");
  game_.Press("press _interractButton");
  if (State()["storeState"] != "open") throw GameFailed("the sign did not open the store");
}

bool StorePlayer::CashierAtWork() {
  json c = State()["cashier"];
  return c.is_object() && (c.value("standing", false) || c.value("onDuty", false));
}

void StorePlayer::TakeDesk() {
  if (atDesk_) return;
  GoTo("Desk");
  if (game_.Press("press _interractButton").empty()) atDesk_ = true;
  Frames(10);
}

void StorePlayer::LeaveDesk() {
  if (!atDesk_) return;
  game_.Press("press _leaveButton");
  atDesk_ = false;
  // The camera moves back from behind the desk before the controls are the player's again.
  Wait(1);
}

bool StorePlayer::ServeStep(const json& desk) {
  if (!desk.value("deskOccupied", false)) return false;
  if (!desk["products"].empty()) {
    std::vector<std::string> taps;
    for (const json& p : desk["products"]) taps.push_back("tap " + p["id"].get<std::string>());
    game_.Values(taps);
    return true;
  }
  if (desk["payment"].is_null() || !desk["panel"].is_null()) return false;
  if (!game_.Press("tap payment").empty()) return false;
  json open = game_.Value("checkout");
  if (open["panel"] == "change") {
    game_.Value("give " + Amount(Cents(Number(open["change"]))));
    std::string r = game_.Press("press changeConfirm");
    // A count a cent short (never expected): one more cent, as a player would add.
    for (int i = 0; i < 3 && r == "the change counted out is short"; ++i) {
      game_.Value("give 0.01");
      r = game_.Press("press changeConfirm");
    }
    if (!r.empty()) throw GameFailed("the change was refused: " + r);
  } else if (open["panel"] == "card") {
    game_.Value("type " + Amount(Cents(Number(open["total"]))));
    if (std::string r = game_.Press("press cardConfirm"); !r.empty())
      throw GameFailed("the card amount was refused: " + r);
  } else {
    return false;
  }
  ++day_.servedByHand;
  return true;
}

void StorePlayer::Restock(bool waitForDeliveries) {
  LeaveDesk();
  StockArrivedBoxes();
  ReadLevels();
  PlanLevels();
  json s = State();
  if (!OrdersInTransit()) Order(Number(s["money"]));
  CallDeliveriesNow(s["energy"].get<int>());
  // A called box comes a moment later and fills itself once it stands at the dock.
  Wait(3);
  StockArrivedBoxes();
  for (int i = 0; waitForDeliveries && i < 600 && OrdersInTransit(); ++i) {
    Wait(1);
    StockArrivedBoxes();
  }
  SetPrices();
}

void StorePlayer::HireCashierIfDue(double money) {
  if (!serviceOwned_ || CashierAtWork()) return;
  for (int wait = 0; wait < 40; ++wait) {
    for (const json& c : game_.Value("cashiers")) {
      if (c["name"] != "cashier" || c.value("onAd", false)) continue;
      if (!c.value("offerOpen", false)) continue;
      if (!policy_.HiresCashier(money, Number(c["cost"]))) return;
      LeaveDesk();
      game_.Value("goto cashier");
      Wait(0.6);
      if (game_.Press("press hire").empty() && game_.Value("active notEnoughMoney") != true) {
        ++day_.cashierShifts;
        day_.spentOnCards += Number(c["cost"]);
      }
      Wait(0.2);
      return;
    }
    Wait(0.5);
  }
}

// A continued day asks for stars, and a high rating opens the review sheet; both hold the game
// still until answered. The player says not now.
void StorePlayer::DismissPrompts() {
  for (const char* button : {"exitButton", "reviewNotNow"}) {
    json shown = game_.Send(std::string("active ") + button);
    if (shown.value("value", false) == true) {
      game_.Press(std::string("press ") + button);
      Frames(2);
    }
  }
}

// Ten minutes of game time after closing the store still holds customers: who stands where, and
// where the front of the queue walks to.
std::string StorePlayer::StandingStill() {
  json desk = game_.Value("checkout");
  std::string what = "ten minutes after closing " + std::to_string(desk["queue"].size()) +
                     " customers still wait at the desk (player at the desk: " +
                     (desk.value("deskOccupied", false) ? "yes" : "no") + ")";
  if (desk["queue"].empty()) return what;
  const json& front = desk["queue"][0];
  for (const json& c : game_.Value("customers"))
    if (c["id"] == front["id"]) {
      char where[200];
      std::snprintf(where, sizeof where,
                    "; the front one, %s, %s at (%.2f, %.2f) walking to (%.2f, %.2f)",
                    c["id"].get<std::string>().c_str(),
                    c.value("arrived", false) ? "stands" : "has not arrived", Number(c["x"]),
                    Number(c["z"]), Number(c["targetX"]), Number(c["targetZ"]));
      what += where;
    }
  return what;
}

StorePlayer::DayOutcome StorePlayer::PlayDay() {
  day_ = DayOutcome{};
  DismissPrompts();
  json s = State();
  if (s["timeScale"] == 0) throw GameFailed("the game stands still at the start of the day");
  day_.moneyStart = Number(s["money"]);
  BuyCards(day_.moneyStart, s["level"].get<int>() - 1);
  Restock(false);
  OpenStore();
  HireCashierIfDue(Number(State()["money"]));
  if (!CashierAtWork()) TakeDesk();

  // Serving until the night has come and the last customer has gone; every half minute of game
  // time a look whether a level has emptied or a box has come, restocked while the desk is idle.
  double sinceCheck = 0, sinceNight = 0;
  json desk = game_.Value("checkout");
  for (long step = 0; step < 200000; ++step) {
    if (atDesk_ && ServeStep(desk)) {
      desk = game_.Value("checkout");
      continue;
    }
    // Half a second at a time while someone queues, a second while the desk waits for anyone.
    double wait = desk["queue"].empty() ? 1.0 : 0.5;
    desk = game_.Values({"frames " + std::to_string(std::lround(wait * 60)), "checkout"})[1];
    sinceCheck += wait;
    if (sinceCheck < 30) continue;
    sinceCheck = 0;
    s = State();
    if (s["night"] == true) {
      sinceNight += 30;
      if ((s["queue"].is_null() || s["queue"] == 0) && s["customers"] == 0) break;
      if (sinceNight > 600) throw GameFailed(StandingStill());
      if (!CashierAtWork()) TakeDesk();
      desk = game_.Value("checkout");
      continue;
    }
    bool idle = desk["products"].empty() && desk["payment"].is_null() && desk["panel"].is_null();
    if (!idle && atDesk_) continue;
    ReadLevels();
    bool emptyLevel = std::any_of(levels_.begin(), levels_.end(),
                                  [](const Level& l) { return !l.clothing && l.count == 0; });
    if (emptyLevel || !DeliveredBoxes().empty()) Restock(false);
    if (!CashierAtWork()) TakeDesk();
    desk = game_.Value("checkout");
  }

  LeaveDesk();
  day_.refusals = game_.Value("refusals");
  ReadLevels();
  for (const Level& l : levels_) day_.stockOnShelves += l.count;
  s = State();
  day_.moneyEnd = Number(s["money"]);
  long cheapest = 0;
  for (const Product* p : Unlocked())
    if (cheapest == 0 || p->buyCents * kBoxPieces < cheapest) cheapest = p->buyCents * kBoxPieces;
  day_.stuck = day_.stockOnShelves == 0 && DeliveredBoxes().empty() && !OrdersInTransit() &&
               Cents(day_.moneyEnd) <= cheapest;

  if (!game_.Press("press dayEndButton").empty()) throw GameFailed("the day would not end");
  day_.spentShown = Number(game_.Value("text amountSpend"));
  day_.takenShown = Number(game_.Value("text productSelling"));
  json days = game_.Value("days");
  if (!days.is_array() || days.empty()) throw GameFailed("the ended day is not in the history");
  day_.record = days.back();
  game_.Press("press DayEndContinue");
  Frames(2);
  DismissPrompts();
  day_.state = State();
  return day_;
}

}  // namespace cs::sim
