#pragma once
// How the simulated player runs its store: what it charges, how much cash it holds back, and when
// a licence, the cashier service or a cashier's shift is worth its price. A rule only decides;
// the player carries it out through the game's own buttons.
#include <optional>
#include <string>

namespace cs::sim {

struct Policy {
  std::string name;         // as given: "market", "markup:25", "cautious"
  int markupCents = 0;      // added to the market price
  float reserve = 0;        // cash kept back from every order
  float licenceFactor = 1;  // a licence is bought with money >= factor x price + reserve
  float serviceFactor = 1;  // the same for the cashier service
  int energyReserve = 0;    // energy kept back from instant deliveries

  // The shelf price for a product of this market price, in cents.
  long PriceCents(long marketCents) const { return marketCents + markupCents; }
  bool BuysLicence(float money, float price) const {
    return money >= licenceFactor * price + reserve;
  }
  bool BuysService(float money, float price) const {
    return money >= serviceFactor * price + reserve;
  }
  // A cashier's shift for the day, once the money covers it and still leaves 100 for boxes.
  bool HiresCashier(float money, float cost) const { return money >= cost + reserve + 100; }
};

// "market", "markup:K" (K whole cents, 0 to 1000) or "cautious"; nullopt for anything else.
std::optional<Policy> ParsePolicy(const std::string& text);

}  // namespace cs::sim
