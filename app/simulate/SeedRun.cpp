/*
 * Plays one season against a game process and turns each finished day into a JSON line. PlaySeason
 * prepares a data directory, starts the game on it through GameLink and lets one StorePlayer play
 * day after day, with MakeLine shaping each outcome before onDay receives it. Sums are made in
 * whole cents and go out as decimal amounts. The link and the day counter live outside the try
 * block, so that a failure can be reported with its day and the link's transcript.
 */
#include "app/simulate/SeedRun.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>

#include "app/simulate/GameLink.h"
#include "app/simulate/StorePlayer.h"
#include "content/CatalogData.h"
#include "content/LicenceData.h"

namespace cs::sim {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Rounds instead of cutting off: 0.29 * 100 is just under 29 as a double, and a plain cast would
// give 28.
long Cents(double v) {
  return std::lround(v * 100);
}

double Money(long cents) {
  return static_cast<double>(cents) / 100;
}

std::vector<Product> CatalogProducts() {
  std::vector<Product> out;
  for (const ItemList& item : content::GameCatalog().products) {
    Product p;
    p.name = item.name();
    p.licence = item.licence;
    p.buyCents = Cents(item.productOriginalPrice);
    p.marketCents = Cents(item.productMarketPrice);
    p.defaultCents = Cents(item.productPickedPrice);
    p.clothing = item.clothing;
    out.push_back(p);
  }
  return out;
}

// The day's refusals as {reason: {product: count}}.
json RefusalsByReason(const json& list) {
  json out = json::object();
  for (const json& r : list) {
    json& reason = out[r["reason"].get<std::string>()];
    // A reason seen for the first time comes back as null, and value() below throws on anything
    // but an object.
    if (!reason.is_object()) reason = json::object();
    std::string product = r["product"].get<std::string>();
    reason[product] = reason.value(product, 0) + r["count"].get<int>();
  }
  return out;
}

DayLine MakeLine(const SeedRunOptions& o, const StorePlayer& player,
                 const StorePlayer::DayOutcome& d, double wallSeconds) {
  DayLine line;
  line["seed"] = o.seed;
  line["policy"] = o.policy.name;
  line["day"] = d.record["day"];
  line["moneyStart"] = Money(Cents(d.moneyStart));
  line["moneyEnd"] = Money(Cents(d.moneyEnd));
  line["spent"] = Money(Cents(d.spentShown));
  line["taken"] = Money(Cents(d.takenShown));
  line["profit"] = Money(Cents(d.takenShown) - Cents(d.spentShown));
  line["spentOnCards"] = Money(Cents(d.spentOnCards));
  line["served"] = d.record["served"];
  line["servedByHand"] = d.servedByHand;
  line["refusals"] = RefusalsByReason(d.refusals);
  // What the refused products would have brought at the player's own price.
  DayLine lost = DayLine::object();
  for (const json& r : d.refusals) {
    const ItemList* item = content::GameCatalog().Find(r["product"].get<std::string>());
    // A product the catalogue does not hold has no price to count, so it is left out here but
    // stays in the refusals above.
    if (!item) continue;
    long each = o.policy.PriceCents(Cents(item->productMarketPrice));
    std::string reason = r["reason"].get<std::string>();
    // The running sum goes back to cents for each addition: 1.20 so far and 3 pieces at 45 cents
    // give 120 + 135, stored as 2.55.
    lost[reason] = Money(Cents(lost.value(reason, 0.0)) + each * r["count"].get<long>());
  }
  line["lostSales"] = lost;
  line["level"] = d.state["level"];
  line["xp"] = d.state["xp"];
  line["energy"] = d.state["energy"];
  line["stockLeft"] = d.stockOnShelves;
  line["wastedPieces"] = d.wastedPieces;
  line["boxesOrdered"] = d.boxesOrdered;
  line["instantDeliveries"] = d.instantDeliveries;
  line["licences"] = player.LicencesOwned();
  line["cashierService"] = player.ServiceOwned();
  line["cashierShifts"] = d.cashierShifts;
  line["stuck"] = d.stuck;
  line["wallSeconds"] = std::round(wallSeconds * 1000) / 1000;
  return line;
}

}  // namespace

void PlaySeason(const SeedRunOptions& o, const std::function<void(const DayLine&)>& onDay) {
  fs::path data = o.workDir / "data";
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data, ec);
  // A copy, so the given directory stays as it was and many runs can start from it.
  if (o.startFrom) fs::copy(*o.startFrom, data, fs::copy_options::recursive, ec);
  if (ec) throw RunFailed(0, "cannot prepare " + data.string() + ": " + ec.message());

  const content::LicenceData& cards = content::GameLicences();
  std::vector<Card> licences;
  for (const content::CardPrice& c : cards.licences) licences.push_back({c.level, c.price});
  // Without a service on offer the card asks for level 1048576, which keeps BuyCards from trying
  // to buy it.
  Card service = cards.services.empty() ? Card{1 << 20, 1 << 20}
                                        : Card{cards.services[0].level, cards.services[0].price};

  int day = 0;
  std::unique_ptr<GameLink> link;
  try {
    link = std::make_unique<GameLink>(o.binary, data, o.seed, o.workDir / "game.log");
    GameLink& game = *link;
    // The guided run is skipped, as a player who has finished it once: its two stored marks.
    game.Value("pref set tutsDone int 1");
    game.Value("pref set tuts int 1");
    game.Value("scene GamePlay");
    // The store closes itself a second after the scene starts and the shelves are restored half a
    // second later; the player starts after that.
    game.Value("frames 100");
    StorePlayer player(game, o.policy, CatalogProducts(), licences, service);
    // Start must come before the first PlayDay: it finds the shelf levels and reads from the save
    // which licences are already owned.
    player.Start();
    for (day = 1; day <= o.days; ++day) {
      auto start = std::chrono::steady_clock::now();
      StorePlayer::DayOutcome d = player.PlayDay();
      double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      onDay(MakeLine(o, player, d, wall));
    }
    game.Quit();
  } catch (const std::exception& e) {
    // link is null when the game itself could not be started, and then there is no transcript to
    // write.
    if (link) std::ofstream(o.workDir / "last-commands.txt") << link->Transcript();
    throw RunFailed(day, e.what());
  }
}

}  // namespace cs::sim
