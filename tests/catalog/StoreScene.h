#pragma once
// The computer store on the controller with the two-product catalog (Hulk_Head costs 1.50 a unit,
// so 12 a box; Oat_Flakes 2.00, licence 1) and a Rack row at 25 a unit; two licence cards and two
// service cards; and a stand-in for the deliveries that notes each order it is handed and can be
// told to refuse.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "RuntimeFixture.h"
#include "TempDir.h"
#include "catalog/ProductsBuying.h"
#include "content/HudBuilder.h"
#include "core/DeliveryOrders.h"
#include "game/GameManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {

class OrderTaker : public DeliveryOrders {
 public:
  // The refusal is checked first, so a refused order neither runs the payment nor is noted. An
  // accepted one pays before it is noted, and an empty payment callback is skipped because calling
  // it would throw.
  Outcome Order(const std::vector<OrderLine>& lines, const std::function<void()>& pay) override {
    if (refusal) return Refused(*refusal);
    if (pay) pay();
    orders.push_back(lines);
    return Outcome::Done();
  }
  std::vector<std::vector<OrderLine>> orders;
  // Stays in force for every later order until the test resets it.
  std::optional<std::string> refusal;
};

class StoreScene : public RuntimeFixture {
 protected:
  StoreScene() {
    DataDir::Set(dataDir.path());
    // Written after the data directory is redirected and before the controller is installed, so
    // the value is already there when the controller starts.
    SettingsStore::SetInt("tutsDone", 1);
    auto& controller = GameObject::Create("GameManager");
    gm = &GameManager::Install(controller);
    gm->prices->UseCatalog(catalog);
    store = gm->store.get();
    licences = gm->licences.get();

    auto& hud = content::MakeCanvas("HUD", {1920, 1080});
    Transform& root = hud.transform();
    auto& panel = content::MakeWidget("StoreHandling", root, {});
    store->storePanel = Ref<GameObject>(panel);
    for (int i = 0; i < 4; ++i)
      store->panels.emplace_back(
          content::MakeWidget("tab" + std::to_string(i), panel.transform(), {}));
    panel.AddComponent<StorePanelShown>();
    panel.SetActive(false);
    store->totalValue = Ref<Text>(content::MakeText("totalValue", root, {}, ""));
    store->notEnoughMoney = Ref<GameObject>(content::MakeWidget("notEnoughMoney", root, {}));
    // Both notices start hidden, so a test that finds one active knows the store's code showed it.
    store->notEnoughMoney->SetActive(false);
    store->emptySlots = Ref<GameObject>(content::MakeWidget("emptySlots", root, {}));
    store->emptySlots->SetActive(false);

    hulk = &MakeRow(root, "Hulk_Head", 1.5f, false);
    oats = &MakeRow(root, "Oat_Flakes", 2.0f, false, true);
    rack = &MakeRow(root, "Rack", 25.f, true);

    licences->licensePrice = {0, 36, 50};
    licences->licenseValue = {0, 3};
    licences->licenses = {Card(root, "license1"), Card(root, "license2")};
    licences->licenseProducts = {Ref<ProductsBuying>(*oats)};
    licences->servicePrice = {100, 400};
    licences->unlockServiceValue = {5, 10};
    licences->serviceButtons = {Card(root, "service1"), Card(root, "service2")};
    licences->CashierServiceTaken += [this] { ++cashierTaken; };

    // The instance is static and outlives the test, so the destructor clears it before the fixture
    // goes.
    DeliveryOrders::instance = Ref<DeliveryOrders>(taker);
    Frames(1);
  }
  ~StoreScene() override {
    DeliveryOrders::instance = {};
    DataDir::Reset();
  }

  ProductsBuying& MakeRow(Transform& root, const std::string& name, float unit, bool furniture,
                          bool locked = false) {
    auto& go = content::MakeWidget(name, root, {});
    auto& row = go.AddComponent<ProductsBuying>();
    row.productName = name;
    row.product = catalog.GetProductPrefab(name);
    row.buyingPrice = unit;
    row.isFurniture = furniture;
    row.quantityText = Ref<Text>(content::MakeText("quantityText", go.transform(), {}, "1"));
    row.buyButton = Ref<Button>(content::MakeButton("buyButton", go.transform(), {}, "Add", {}));
    if (locked)
      row.licenceLock = Ref<GameObject>(content::MakeWidget("licenceLock", go.transform(), {}));
    return row;
  }
  static StoreCard Card(Transform& root, const std::string& name) {
    auto& card = content::MakeWidget(name, root, {});
    return {Ref<GameObject>(content::MakeWidget("buy", card.transform(), {})),
            Ref<GameObject>(content::MakeWidget("levelLock", card.transform(), {})),
            Ref<GameObject>(content::MakeWidget("cover", card.transform(), {}))};
  }
  // An empty string means done, so a test can compare success and refusal alike as text.
  static std::string Reason(const Outcome& o) { return o.done() ? "" : o.reason(); }
  static void SetMoney(float m) { SettingsStore::SetFloat("PREF_MONEY_COUNT", m); }
  static float Money() { return SettingsStore::GetFloat("PREF_MONEY_COUNT"); }
  static float Spent() { return SettingsStore::GetFloat("amountused"); }
  // The quantity reaches the purchase only through the row's label: Add(*hulk, 3) writes "3"
  // there, then buys.
  std::string Add(ProductsBuying& row, int quantity) {
    row.quantityText->text = std::to_string(quantity);
    return Reason(row.Buy());
  }
  std::string Total() const { return store->totalValue->text; }

  TempDir dataDir;
  ProductLIst catalog = LoadTwoProducts();
  GameManager* gm = nullptr;
  StoreHandling* store = nullptr;
  StoreLicences* licences = nullptr;
  ProductsBuying* hulk = nullptr;
  ProductsBuying* oats = nullptr;
  ProductsBuying* rack = nullptr;
  // Created by its initialiser, so it exists before the constructor body registers it.
  OrderTaker& taker = GameObject::Create("Deliveries").AddComponent<OrderTaker>();
  int cashierTaken = 0;
};

}  // namespace cs::test
