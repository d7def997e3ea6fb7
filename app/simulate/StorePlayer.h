#pragma once
// The simulated player: walks the store and presses what a person would, through the game's
// script driver only. It orders on the computer within its money, carries the boxes to the levels
// and stocks them piece by piece, prices by its policy's rule, opens the store at the sign, serves
// at the desk by hand (each product tapped, the change counted out, the card amount typed) until
// it hires a cashier, and buys licences and the cashier service when its policy says so.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/simulate/GameLink.h"
#include "app/simulate/Policy.h"

namespace cs::sim {

// What the player knows of a product from the catalog.
struct Product {
  std::string name;
  int licence = 0;
  long buyCents = 0;  // one unit; a box is eight
  long marketCents = 0;
  long defaultCents = 0;  // the shelf price until one is set
  bool clothing = false;
};

struct Card {
  int level = 0;  // the stored level that makes it buyable
  int price = 0;
};

struct Level {
  std::string path;
  bool fridge = false;
  bool clothing = false;  // found out when the level refuses food
  int capacity = 8;
  std::string product;  // what it holds now (empty when empty)
  int count = 0;
  std::string planned;  // what the player puts on it when it is empty
};

class StorePlayer {
 public:
  StorePlayer(GameLink& game, Policy policy, std::vector<Product> catalog,
              std::vector<Card> licences, Card cashierService);

  // The scene is up: learn the levels and what they hold.
  void Start();
  // One store day from the morning to the summary's continue; what happened, as the player saw it.
  struct DayOutcome {
    double moneyStart = 0, moneyEnd = 0;
    double spentShown = 0, takenShown = 0;  // the summary's texts
    int servedByHand = 0;
    int cashierShifts = 0;
    double spentOnCards = 0;  // licences, the cashier service and cashiers' shifts
    int wastedPieces = 0;     // pieces thrown away in a box no level had room for
    int stockOnShelves = 0;
    int boxesOrdered = 0, instantDeliveries = 0;
    bool stuck = false;  // nothing on the shelves, nothing coming and no money for a box
    nlohmann::json refusals = nlohmann::json::array();  // the day's, read before ending it
    nlohmann::json record;                              // the day's entry in the game's history
    nlohmann::json state;                               // the state after the summary closed
  };
  DayOutcome PlayDay();

  std::vector<int> LicencesOwned() const;
  bool ServiceOwned() const { return serviceOwned_; }

 private:
  nlohmann::json State();
  void Frames(int n);
  void Wait(double seconds);
  // Places the player in front of an object and aims at it, as walking up to it does.
  void GoTo(const std::string& what);

  void DismissPrompts();
  std::string StandingStill();
  void ReadLevels();
  void PlanLevels();
  std::vector<const Product*> Unlocked() const;
  const Product* Find(const std::string& name) const;

  void BuyCards(double money, int storedLevel);
  void Order(double money);
  void CallDeliveriesNow(int energy);
  std::vector<nlohmann::json> DeliveredBoxes();
  bool StockArrivedBoxes();
  void StockBox(const nlohmann::json& box);
  void ThrowCarriedBox();
  void SetPrices();
  void OpenStore();
  void TakeDesk();
  void LeaveDesk();
  // One look at the desk: taps what lies there or settles the payment held out. True when it did.
  bool ServeStep(const nlohmann::json& desk);
  void Restock(bool waitForDeliveries);
  void HireCashierIfDue(double money);
  bool CashierAtWork();
  bool OrdersInTransit();

  GameLink& game_;
  Policy policy_;
  std::vector<Product> catalog_;
  std::vector<Card> licenceCards_;
  Card serviceCard_;
  std::vector<Level> levels_;
  std::set<int> licences_;
  bool serviceOwned_ = false;
  std::set<std::string> priced_;
  bool atDesk_ = false;
  DayOutcome day_;
};

}  // namespace cs::sim
