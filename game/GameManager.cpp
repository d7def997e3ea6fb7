#include "game/GameManager.h"

#include "core/Pref.h"
#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"
#include "services/MyAdsFunctions.h"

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
  gm.speed = Feature<GameSpeed>(host);
  gm.tutorial = Feature<TutorialGuide>(host);
  gm.prices = Feature<PriceBook>(host);
  gm.pricing = Feature<PricePanel>(host);
  gm.shelves = Feature<StoreShelves>(host);
  gm.world = Feature<WorldSaves>(host);
  gm.deliveries = Feature<DeliveryDock>(host);
  gm.offers = Feature<FreeOffers>(host);
  gm.expansion = Feature<StoreExpansion>(host);
  gm.customerPool = Feature<CustomerPool>(host);
  gm.cashier = Feature<CashierDuty>(host);
  gm.ads = Feature<AdvertisementPacing>(host);
  gm.rewards = Feature<RewardFlags>(host);
  return gm;
}

void GameManager::Awake() {
  if (!instance) instance = Ref<GameManager>(this);
  Screen::SetSleepTimeout(Screen::NeverSleep);
  if (MyAdsFunctions::instance) {
    MyAdsFunctions::instance->ShowBanner();
    MyAdsFunctions::instance->HideNativeBanner();
  }
}

void GameManager::Start() {
  // The saved world's load runs its first step now, while the run is not yet known to be the
  // tutorial: a tutorial run still rebuilds nothing, as the load waits a second per entry.
  world->StartCoroutine(world->LoadInstantiatedObjects());
  Prefs::Pref::InisializePrefFloat(Prefs::Pref::PREF_MONEY_COUNT, 100);
  expansion->DisableBarricade();
  storeClock->saveFilePath = (DataDir::Path() / "playerFile.json").string();
  storeClock->LoadPlayerPosition();
  storeClock->clockRunning = true;
  speed->ResetForNewRun();
  run->isTutorial = SettingsStore::GetInt("tuts") == 0;
  if (SettingsStore::GetInt("tutsDone") == 1) {
    run->isTutorial = false;
    SettingsStore::SetInt("tuts", 1);
  } else if (run->isTutorial) {
    Invoke("ClearingData", 2, [this] { ClearingData(); });
    Invoke("RemoveAllData", 2, [this] { RemoveAllData(); });
  }
  cashier->RestoreCashier();
  if (run->isTutorial)
    StartTutorialRun();
  else
    StartNormalRun();
  customerPool->SetStayLimit(SettingsStore::GetInt("_level"));
}

void GameManager::StartTutorialRun() {
  tutorial->HideNormalRunObjects();
  DisableControl();
  if (UIManager::instance) {
    UIManager::instance->DisableController();
    UIManager::instance->SetUpperButtons(false);
  }
}

void GameManager::StartNormalRun() {
  SettingsStore::SetInt("tutsDone", 1);
  tutorial->ShowNormalRunObjects();
  if (UIManager::instance) UIManager::instance->DoubleSpeedEnable();
  EnableControl();
  offers->RandomBox();
  offers->RandomFurniture();
}

void GameManager::Update() {
  float dt = Time::deltaTime();
  // 1. The clock of the store day.
  storeClock->Step();
  // 2. A normal run's free offers and its paced advertisement.
  if (!run->isTutorial) {
    offers->Step();
    ads->Step(dt);
  }
  // 3. The hired cashier's shift.
  cashier->Step(dt);
  // 4. The guided run's drag-to-look hint.
  if (run->isTutorial) tutorial->DragHintStep(dt);
  // 5. Last, the game speed for the next frame.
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

void GameManager::ButtonClickSound() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager not found in Button Click Sound");
}

}  // namespace cs
