#include "game/GameManager.h"

#include "core/Pref.h"
#include "core/SavedAmounts.h"
#include "core/SettingsRecovery.h"
#include "core/StoredKeys.h"
#include "core/TutorialGuide.h"
#include "floor/PlayerInteract.h"
#include "floor/TrashBin.h"
#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/DataDir.h"

namespace cs {

namespace {

template <class T>
Ref<T> Feature(GameObject& host) {
  T* found = host.GetComponent<T>();
  return Ref<T>(found ? found : &host.AddComponent<T>());
}

}  // namespace

GameManager& GameManager::Install(GameObject& host) {
  // Inside one batch everything wakes together once the controller holds its features.
  Runtime::Batch batch(host.runtime());
  auto& gm = host.AddComponent<GameManager>();
  gm.run = Feature<RunState>(host);
  gm.sounds = Feature<SoundManager>(host);
  if (!gm.sounds->audioSource) gm.sounds->audioSource = Feature<AudioSource>(host);
  gm.storeClock = Feature<StoreClock>(host);
  gm.sky = Feature<SkyCycle>(host);
  gm.dayHistory = Feature<DayHistory>(host);
  gm.speed = Feature<GameSpeed>(host);
  gm.tutorial = Feature<TutorialGuide>(host);
  gm.tutorialFlow = Feature<TutorialFlow>(host);
  gm.prices = Feature<PriceBook>(host);
  gm.pricing = Feature<PricePanel>(host);
  gm.shelves = Feature<StoreShelves>(host);
  gm.placement = Feature<FurniturePlacement>(host);
  gm.world = Feature<WorldSaves>(host);
  gm.deliveries = Feature<DeliveryDock>(host);
  gm.orders = Feature<DeliveryQueue>(host);
  gm.offers = Feature<FreeOffers>(host);
  gm.expansion = Feature<StoreExpansion>(host);
  gm.customerPool = Feature<CustomerPool>(host);
  gm.checkout = Feature<CheckoutLine>(host);
  gm.checkoutDesk = Feature<CheckoutDesk>(host);
  gm.cashier = Feature<CashierDuty>(host);
  gm.ads = Feature<AdvertisementPacing>(host);
  gm.rewards = Feature<RewardFlags>(host);
  gm.progression = Feature<Progression>(host);
  gm.energyMeter = Feature<EnergyMeter>(host);
  gm.doubleSpeed = Feature<DoubleSpeed>(host);
  gm.topUp = Feature<TopUpTab>(host);
  gm.store = Feature<StoreHandling>(host);
  gm.licences = Feature<StoreLicences>(host);
  gm.dayEnd = Feature<DayEnd>(host);
  gm.traffic = Feature<StreetTraffic>(host);
  return gm;
}

void GameManager::Awake() {
  if (!instance) instance = Ref<GameManager>(this);
  Screen::SetSleepTimeout(Screen::NeverSleep);
}

void GameManager::WireFeatures() {
  WireCollaborators();
  // The sky follows the clock and stops it at night; the day's end restarts it in the morning.
  sky->storeClock = storeClock;
  dayEnd->storeClock = storeClock;
  dayEnd->sky = sky;
  dayEnd->history = dayHistory;
  dayEnd->doubleSpeed = doubleSpeed;
  store->licences = licences;
  // Customers shop from the registered units and queue at the desk.
  customerPool->shelves = shelves;
  customerPool->checkout = checkout;
  // A shopper bound for a rack that was moved walks to where it now stands.
  placement->Placed += [this](GameObject& unit) { customerPool->ShelfMoved(unit); };
  // The guided run's store door opens once the player has looked around.
  tutorial->DragHintGone += [this] { tutorialFlow->ShowAfterSecondImage(); };
  licences->ExpansionBought += [this] { expansion->DisableBarricade(); };
  // The hired cashier works the desk once the player has left it and takes each payment.
  cashier->desk = checkoutDesk;
  cashier->playerAtDesk = [] {
    return PlayerInteract::instance && PlayerInteract::instance->deskOccupied;
  };
  checkoutDesk->HandedOver += [this] { cashier->OnHandedOver(); };
  // The guided run's "leave counter" waits for the payment held out at the desk.
  tutorialFlow->paymentPending = [this] { return checkoutDesk && checkoutDesk->PaymentPending(); };
  // The cashier service taken into use offers both candidates.
  licences->CashierServiceTaken += [this] {
    cashier->EnableCashierOnAd();
    cashier->EnableCashier();
  };
  // What a level unlocks in other features.
  progression->LevelReached += [this](int level) {
    expansion->DisableBarricade();
    if (level == StoreExpansion::kExpansionLevel) customerPool->SetStayLimit(level);
    cashier->OnLevelReached(level);
  };
  // The floor's features. The registry repaints the price tags; deliveries, free offers, saved
  // objects, the furniture move, the order queue, the bin and the guided run reach each other.
  shelves->prices = prices;
  deliveries->world = world;
  deliveries->shelves = shelves;
  deliveries->offers = offers;
  offers->dock = deliveries;
  offers->world = world;
  world->shelves = shelves;
  world->dock = deliveries;
  world->offers = offers;
  world->orders = orders;
  placement->shelves = shelves;
  placement->world = world;
  placement->dock = deliveries;
  placement->offers = offers;
  orders->dock = deliveries;
  orders->world = world;
  orders->energy = energyMeter;
  orders->rewards = rewards;
  orders->run = run;
  orders->tutorial = tutorialFlow;
  tutorialFlow->guide = tutorial;
  tutorialFlow->dock = deliveries;
  tutorialFlow->doubleSpeed = doubleSpeed;
  tutorialFlow->shelves = shelves;
  if (TrashBin* bin = TrashBin::instance.get()) bin->world = world;
  // The aim controller and every object it aims at (boxes, shelf levels, pieces, the sign).
  if (PlayerInteract* aim = PlayerInteract::instance.get())
    aim->links = {.run = run,
                  .guide = tutorial,
                  .tutorial = tutorialFlow,
                  .prices = prices,
                  .shelves = shelves,
                  .world = world,
                  .dock = deliveries,
                  .offers = offers,
                  .placement = placement,
                  .rewards = rewards,
                  .doubleSpeed = doubleSpeed};
}

// Each feature's collaborators, handed over here rather than looked up by the feature.
void GameManager::WireCollaborators() {
  traffic->run = run;
  storeClock->run = run;
  pricing->prices = prices;
  pricing->run = run;
  topUp->rewards = rewards;
  doubleSpeed->rewards = rewards;
  progression->doubleSpeed = doubleSpeed;
  checkoutDesk->prices = prices;
  checkoutDesk->progression = progression;
  checkoutDesk->tutorial = tutorial;
  checkoutDesk->run = run;
  checkoutDesk->staff = cashier;
  dayEnd->queue = checkout;
  dayEnd->customers = customerPool;
  // The facade's video outcomes pay out through this scene's flags.
  if (MyAdsFunctions* ads = MyAdsFunctions::instance.get()) ads->rewards = rewards;
}

void GameManager::Start() {
  // The banner is asked for once every object of the scene is awake, the facade among them.
  if (MyAdsFunctions::instance) {
    MyAdsFunctions::instance->ShowBannerAd();
    MyAdsFunctions::instance->HideNativeBannerAd();
  }
  WireFeatures();
  WireRewards();
  // Amounts no play can reach are dropped before anything reads them.
  DropUnreadableAmounts();
  KeepWorldOverLostSettings();
  // The run is known to be the tutorial before the saved world's load takes its first step, so
  // a tutorial run rebuilds nothing saved, not even a box saved while it was carried.
  run->isTutorial = stored::Get(stored::kTutorialOver) == 0;
  if (stored::Get(stored::kTutorialDone) == 1) {
    run->isTutorial = false;
    TutorialGuide::MarkGuidedRunOver();
  } else if (run->isTutorial) {
    StoreShelves::ForgetAllShelfKeys();
    Invoke("ClearingData", 2, [this] { ClearingData(); });
    Invoke("RemoveAllData", 2, [this] { RemoveAllData(); });
  }
  run->decided = true;
  world->StartCoroutine(world->LoadInstantiatedObjects());
  Prefs::Pref::InisializePrefFloat(Prefs::Pref::PREF_MONEY_COUNT, 100);
  expansion->DisableBarricade();
  storeClock->saveFilePath = (DataDir::Path() / "playerFile.json").string();
  storeClock->LoadPlayerPosition();
  storeClock->clockRunning = true;
  dayHistory->Load();
  speed->ResetForNewRun();
  cashier->RestoreCashier();
  if (run->isTutorial)
    StartTutorialRun();
  else
    StartNormalRun();
  customerPool->SetStayLimit(stored::Get(stored::kLevel));
  // The HUD's progress: the level bar, the first energy and its refill.
  progression->checkLevel();
  energyMeter->FirstFill();
  energyMeter->StartCoroutine(energyMeter->EnergyFiller());
}

// What each rewarded offer pays out once its video is watched. The first video's skip plays the
// story film over the opening picture; the second ends the film. The opening itself runs once: a
// late skip changes nothing.
void GameManager::WireRewards() {
  using Flag = RewardFlags::Flag;
  rewards->SetReward(Flag::PickUpObjectReward, [] {
    if (PlayerInteract::instance) PlayerInteract::instance->PickupObjectAfterAd();
  });
  rewards->SetReward(Flag::PickFurnitureReward, [] {
    if (PlayerInteract::instance) PlayerInteract::instance->FurnitureAfterAd();
  });
  rewards->SetReward(Flag::instantCallingReward, [this] { orders->GiveRewardAfterAd(); });
  rewards->SetReward(Flag::doubleTimeReward, [this] { doubleSpeed->AdsTimingEnable(); });
  rewards->SetReward(Flag::doubleEnergyReward, [this] { energyMeter->EnergyGiveRewardAfterAd(); });
  rewards->SetReward(Flag::doubleCashReward, [this] { topUp->CashGiveRewardAfterAd(); });
  rewards->SetReward(Flag::firstVideoSkip, [this] { tutorialFlow->VideoEnding(); });
  rewards->SetReward(Flag::secondVideoSkip, [this] { tutorialFlow->SecondVideoEnding(); });
  rewards->SetReward(Flag::hireCashierReward, [this] { cashier->GiveAdReward(); });
}

void GameManager::StartTutorialRun() {
  storeClock->StartGuidedRun();
  tutorial->HideNormalRunObjects();
  doubleSpeed->DoubleSpeedDisable();
  DisableControl();
  tutorialFlow->SecondVideoEnding();
  if (UIManager::instance) {
    UIManager::instance->DisableController();
    UIManager::instance->SetUpperButtons(false);
  }
}

void GameManager::StartNormalRun() {
  TutorialGuide::MarkTutorialDone();
  tutorial->ShowNormalRunObjects();
  DoubleSpeedEnable();
  EnableControl();
  offers->RandomBox();
  offers->RandomFurniture();
}

void GameManager::Update() {
  float dt = Time::deltaTime();
  // 1. The clock of the store day, then the sky and light of its hour (night stops the clock),
  //    then, at night, the day-end button once nobody waits at the checkout.
  storeClock->Step();
  sky->SkyBoxCycle();
  dayEnd->Step();
  // 2. Customers: whoever holds nothing leaves a store that has just closed; then every 2 s each
  //    stocked unit, while the store is open by day, is sent an idle customer.
  auto open = [this] { return run->storeState == StoreState::open; };
  customerPool->Step(open());
  customerPool->TimerDelay([this, open] {
    customerPool->CustomersPull(open(), sky->timeOfDay != TimeOfDayGame::night);
  });
  //    The desk serves the front of its queue.
  checkoutDesk->Step();
  // 3. A normal run's free offers and its paced advertisement.
  if (!run->isTutorial) {
    offers->Step();
    ads->Step(dt);
  }
  // 4. The paid deliveries' countdown, then the hired cashier's shift.
  orders->Step(dt);
  cashier->Step(dt);
  // 5. A rack or fridge being moved: its marker follows the player. Then the guided run's
  //    drag-to-look hint, counting only the looking done once the opening picture is closed.
  placement->Step();
  if (run->isTutorial && !TutorialFlow::HoldsWorldInput()) tutorial->DragHintStep(dt);
  // 6. The HUD: the money label, then the double-speed countdown.
  progression->Step();
  doubleSpeed->Step(dt);
  // 7. The street: cars and the bus on their routes, once the traffic is shown.
  traffic->Step(dt);
  // 8. Last, the game speed for the next frame.
  speed->Step();
}

void GameManager::OnApplicationQuit() {
  storeClock->SaveData();
  world->SaveProductsData();
}

void GameManager::EnableControl() {
  if (UIManager::instance) UIManager::instance->EnableControl();
}

void GameManager::DisableControl() {
  if (UIManager::instance) UIManager::instance->DisableControl();
}

void GameManager::DoubleSpeedEnable() {
  if (UIManager::instance) UIManager::instance->DoubleSpeedEnable();
  doubleSpeed->ShowOffer();
  traffic->Show();
}

void GameManager::ButtonClickSound() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
}

}  // namespace cs
