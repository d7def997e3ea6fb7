#pragma once
// The game controller: the hub of the game scene. It owns one object per feature, wires them at
// start-up (money, clock, tutorial or normal run, a cashier on duty, the saved world) and runs
// their frame steps in a fixed order. The named operations other parts call are forwards to the
// feature that owns them.
#include <functional>
#include <string>

#include "ambient/StreetTraffic.h"
#include "catalog/PriceBook.h"
#include "catalog/PricePanel.h"
#include "catalog/StoreHandling.h"
#include "catalog/StoreLicences.h"
#include "catalog/TopUpTab.h"
#include "core/DayHistory.h"
#include "core/GameSpeed.h"
#include "core/RunState.h"
#include "core/SkyCycle.h"
#include "core/SoundManager.h"
#include "core/StoreClock.h"
#include "core/TutorialGuide.h"
#include "customers/CashierDuty.h"
#include "customers/CheckoutDesk.h"
#include "customers/CheckoutLine.h"
#include "customers/CustomerPool.h"
#include "floor/DeliveryDock.h"
#include "floor/DeliveryQueue.h"
#include "floor/FreeOffers.h"
#include "floor/FurniturePlacement.h"
#include "floor/StoreExpansion.h"
#include "floor/StoreShelves.h"
#include "floor/TutorialFlow.h"
#include "floor/WorldSaves.h"
#include "hud/DayEnd.h"
#include "hud/DoubleSpeed.h"
#include "hud/EnergyMeter.h"
#include "hud/Progression.h"
#include "services/AdvertisementPacing.h"
#include "services/MyAdsFunctions.h"
#include "services/RewardFlags.h"

namespace cs {

class GameManager : public Component {
 public:
  // The published controller; the first one wins while it lives.
  static inline Ref<GameManager> instance;

  // Adds the controller and its features to `host`, or takes the features it has already; the
  // scene wires the features' fields before the controller starts.
  static GameManager& Install(GameObject& host);

  // The features, each with its own state, timers and frame step.
  Ref<RunState> run;
  Ref<SoundManager> sounds;
  Ref<StoreClock> storeClock;
  Ref<SkyCycle> sky;
  Ref<DayHistory> dayHistory;
  Ref<GameSpeed> speed;
  Ref<TutorialGuide> tutorial;
  Ref<TutorialFlow> tutorialFlow;
  Ref<PriceBook> prices;
  Ref<PricePanel> pricing;
  Ref<StoreShelves> shelves;
  Ref<WorldSaves> world;
  Ref<DeliveryDock> deliveries;
  Ref<DeliveryQueue> orders;
  Ref<FreeOffers> offers;
  Ref<StoreExpansion> expansion;
  Ref<FurniturePlacement> placement;
  Ref<CustomerPool> customerPool;
  Ref<CheckoutLine> checkout;
  Ref<CheckoutDesk> checkoutDesk;
  Ref<CashierDuty> cashier;
  Ref<AdvertisementPacing> ads;
  Ref<RewardFlags> rewards;
  Ref<Progression> progression;
  Ref<EnergyMeter> energyMeter;
  Ref<DoubleSpeed> doubleSpeed;
  Ref<TopUpTab> topUp;
  Ref<StoreHandling> store;
  Ref<StoreLicences> licences;
  Ref<DayEnd> dayEnd;
  Ref<StreetTraffic> traffic;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  // Forwards to the features, by the names the rest of the game knows.
  void CloclCycle() { storeClock->CloclCycle(); }
  void LoadPlayerPosition() { storeClock->LoadPlayerPosition(); }
  void SaveData() { storeClock->SaveData(); }
  void SkyBoxCycle() { sky->SkyBoxCycle(); }
  Outcome DayComplete() { return dayEnd->DayComplete(); }
  Outcome DayEndContinue() { return dayEnd->DayEndContinue(); }
  bool IsPointerOverJoystickArea(Vector2 p) const { return tutorial->IsPointerOverJoystickArea(p); }
  float GetProductPrice(const std::string& name) { return prices->GetProductPrice(name); }
  float GetProductXP(const std::string& name) { return prices->GetProductXP(name); }
  void AddtoShelves(GameObject* unit) { shelves->AddtoShelves(unit); }
  static void CleanShelfName(GameObject* obj) { StoreShelves::CleanShelfName(obj); }
  void ClearingData() { shelves->ClearingData(); }
  Task LoadInstantiatedObjects() { return world->LoadInstantiatedObjects(); }
  GameData LoadGameData() { return world->LoadGameData(); }
  void SaveGameData(const GameData& data) { world->SaveGameData(data); }
  InstantiatedObjectData SaveInstantiatedObject(GameObject* obj, const std::string& prefName,
                                                int number, GameObject* box) {
    return world->SaveInstantiatedObject(obj, prefName, number, box);
  }
  void RemoveSavedObject(GameObject* obj) { world->RemoveSavedObject(obj); }
  void RemoveSavedFurniture(GameObject* obj) { world->RemoveSavedFurniture(obj); }
  static bool ComparePositions(Vector3 a, Vector3 b) { return WorldSaves::ComparePositions(a, b); }
  void RemoveAllData() { world->RemoveAllData(); }
  Task RigDisable(Ref<GameObject> prod) { return world->RigDisable(std::move(prod)); }
  void SaveProductsData() { world->SaveProductsData(); }
  GameObject* GenerateBoxHelper(const Template& product, Vector3 at) {
    return deliveries->GenerateBoxHelper(product, at);
  }
  GameObject* GenerateFurniture(const Template& piece, Vector3 at, Quaternion rotation) {
    return deliveries->GenerateFurniture(piece, at, rotation);
  }
  void RandomBox() { offers->RandomBox(); }
  void RandomFurniture() { offers->RandomFurniture(); }
  void MakeDeliveryChildOff() { offers->MakeDeliveryChildOff(); }
  void DisableBarricade() { expansion->DisableBarricade(); }
  void TimerDelay(const std::function<void()>& act) { customerPool->TimerDelay(act); }
  void DisableCashier() { cashier->DisableCashier(); }
  void GiveRewardAfterAd(bool giveReward) { rewards->GiveRewardAfterAd(giveReward); }
  // The guided run's video skip buttons ask for a rewarded video; its reward is the skip.
  void SkipVideoOnAd() { rewards->Request(RewardFlags::Flag::firstVideoSkip); }
  void SecondSkipVideoOnAd() { rewards->Request(RewardFlags::Flag::secondVideoSkip); }
  void InterstitialShowing() {
    if (MyAdsFunctions::instance) MyAdsFunctions::instance->ShowInterstitialAd();
  }
  void EnableControl();
  void DisableControl();
  void DisableStoreBasket() { DisableControl(); }
  void SecondVideoEnding() { tutorialFlow->SecondVideoEnding(); }
  void LastImageDone() { tutorialFlow->LastImageDone(); }
  void ButtonClickSound();

 private:
  // A normal run's top bar: its buttons, the double-speed offer and the street's traffic.
  void DoubleSpeedEnable();
  void WireFeatures();
  void WireCollaborators();
  void WireRewards();
  void StartTutorialRun();
  void StartNormalRun();
};

}  // namespace cs
