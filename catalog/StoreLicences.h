#pragma once
// Licences and services sold on the computer store's cards. A licence unlocks its product rows
// (three each, two more with the seventh) and some furniture rows; service 1 is the store's own
// cashier and service 2 the expansion. Each is bought once, with at least its price, and kept in
// the settings store ("license<n>", "_service<n>").
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"

namespace cs {

class ProductsBuying;

struct StoreCard {
  Ref<GameObject> buy;        // the card's buy control
  Ref<GameObject> levelLock;  // shown below the card's level
  Ref<GameObject> cover;      // shown until the card is owned
};

class StoreLicences : public Component {
 public:
  std::vector<StoreCard> licenses;  // card i is licence i + 1
  std::vector<int> licenseValue;    // stored level from which card i can be bought
  std::vector<int> licensePrice;    // price of licence n at entry n; entry 0 is no licence's
  std::vector<Ref<ProductsBuying>> licenseProducts;  // 3 per licence, then 2 more for licence 7
  std::vector<Ref<ProductsBuying>> furniture;        // rows unlocked by licences 3, 5 and 6
  std::vector<StoreCard> serviceButtons;             // card i is service i + 1
  std::vector<int> unlockServiceValue;
  std::vector<int> servicePrice;  // price of service n at entry n - 1
  Ref<GameObject> ownButtonHint;  // points at the cashier service at level 6

  // Raised when the bought cashier service is taken into use, and when the expansion is bought.
  Event<> CashierServiceTaken;
  Event<> ExpansionBought;

  void CheckLicense();
  Outcome OwnLicense(int lic);
  Outcome OwnService(int ser);
  // The cashier service bought above level 5 is taken into use once.
  void TakeCashierIntoUse();

  static bool LicenceOwned(int n);
  static bool ServiceOwned(int n);
};

}  // namespace cs
