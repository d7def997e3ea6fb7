#pragma once
// The game controller: the hub of the game scene. It starts the scene (money, clock, tutorial or
// normal run, a cashier on duty, the saved world) and runs everything that is timed centrally
// each frame: customer admission, the clock and sky, the free offers, the paced advertisement,
// the cashier's duty timers, the drag-to-look hint and the game speed.
//
// Operations owned by other subsystems are declared here and defined in the subsystem's folder
// (GameManagerClock.cpp in core/, GameManagerCustomers.cpp in customers/, ...).
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/WorldFiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs {

class ProductLIst;
class SoundManager;

class GameManager : public Component {
 public:
  // The published controller; the first one wins while it lives.
  static inline Ref<GameManager> instance;

  StoreState storeState = StoreState::closed;
  bool isTutorial = false;
  bool clockRunning = false;
  std::string saveFilePath;
  float customerEnableTime = 0;
  float delayTimeToGenerateCustomer = 2;
  float timer = 0;

  // Free offers placed for a rewarded advertisement.
  float randomlyInstantiatedTime = 0;
  float randomlyFurInstantiatedTime = 0;
  bool delivered = false;
  bool furDelivered = false;
  Ref<GameObject> adsBoxInstantiated;
  Ref<GameObject> adsFurnitureInstantiated;
  Ref<Transform> randomlyInstantiatedPosition;  // child 0 is the offer marker
  Ref<Transform> deliveryPosOnAd;               // child 0 is the offer marker

  // Paced full-screen advertisement and its countdown badge.
  float adsTimer = 0;
  Ref<GameObject> adsCounter;
  Ref<Text> adsCounterText;

  // Cashiers on duty.
  bool adCashier = false;
  float adCashierTime = 0;
  float totalTimeCashier = 180;
  bool isCashier = false;
  float totalTimeInMinutes = 840;  // seconds, despite the name
  Ref<GameObject> cashierStanding;

  // The tutorial's drag-to-look hint.
  int tutsMovTime = 1;
  float tutsTimer = 0;
  Ref<GameObject> draggingRightLeft;
  Ref<RectTransform> m_JoyStickArea;

  Ref<GameObject> storeBasketButton;
  std::vector<Ref<GameObject>> thingsToDisable;  // barricades of the store expansion
  Ref<GameObject> tutorialDisablingThings;
  Ref<GameObject> tutorialBox;
  Ref<GameObject> videoPlayer;
  std::vector<Ref<Button>> upperButtons;

  // The store clock: hours of the day and minutes into the hour.
  int startingTime = 7;
  int clockHours = 7;
  float clockTimer = 0;                    // minutes into the hour: one game second is one minute
  Ref<Text> clock;                         // the HUD's clock
  std::vector<Ref<GameObject>> customers;  // customers walking the store

  int furValue = 0;
  int dayCount = 1;
  float clockHourCycle = 60;
  float timeWaitingDelivery = 30;

  // Reward flags, in the order the advertisement outcome grants them.
  bool PickUpObjectReward = false;
  bool PickFurnitureReward = false;
  bool instantCallingReward = false;
  bool doubleTimeReward = false;
  bool doubleEnergyReward = false;
  bool doubleCashReward = false;
  bool hireCashierReward = false;
  bool firstVideoSkip = false;
  bool secondVideoSkip = false;
  bool rewardedAdButtonClicked = false;

  std::vector<Ref<GameObject>> randomFurniture;
  std::vector<Ref<GameObject>> beforComingFurniture;
  std::vector<Ref<GameObject>> customersObjectPooling;
  std::vector<const Template*> randomlyInstantiatingProducts;
  std::vector<Ref<GameObject>> furnitureRef;
  std::vector<Ref<GameObject>> productsRef;

  // Raised when the player confirms a new selling price; shelf levels refresh their tags.
  Event<> UpdatePrice;
  // Tutorial progress at the desk.
  int productTaken = 0;
  bool allPurchased = false;
  Ref<GameObject> movingRightLeft;       // the tutorial's walk hint
  Ref<GameObject> PCArrow;               // the tutorial's pointer at the computer
  Ref<GameObject> snowParticles;         // the weather seen while outside the store
  std::vector<Ref<GameObject>> shelfes;  // the store's racks and fridges (with a ShelfManager)
  std::vector<Ref<Transform>> deliveryPoints;  // point 0 for boxes, the rest for furniture
  const Template* boxPrefab = nullptr;         // the delivery box
  int generateQuantity = 8;                    // pieces in the next box filled
  std::vector<Ref<Transform>> customerSpawnPose;
  std::vector<Ref<Transform>> killNPC;  // exit points

  Ref<AudioSource> audioSource;
  Ref<SoundManager> soundManager;
  ProductLIst* productList = nullptr;  // the catalog, shared with the HUD

  void Awake() override;
  void Start() override;
  void Update() override;

  // Runs act when the admission period has passed.
  void TimerDelay(const std::function<void()>& act);
  bool IsPointerOverJoystickArea(Vector2 screenPosition) const;
  void EnableControl();
  void DisableControl();
  void DisableBarricade();
  void ButtonClickSound();

  // World persistence: the clock file, the loose boxes and bought furniture, the start-up load.
  std::vector<const Template*> product;  // every product template, for restoring shelves
  Ref<Text> dayCounter;                  // the HUD's day number
  // Saved entries the load task has yet to rebuild; no other box may take them over meanwhile.
  std::vector<InstantiatedObjectData> restoringEntries;
  Task LoadInstantiatedObjects();
  void LoadPlayerPosition();
  void SaveData();
  GameData LoadGameData();
  void SaveGameData(const GameData& gameData);
  // Appends the entry and returns it as written; `box` (the box or furniture piece whose pose is
  // stored) remembers it, so that picking it up or moving it forgets this entry and no other.
  InstantiatedObjectData SaveInstantiatedObject(GameObject* obj, const std::string& prefName,
                                                int number, GameObject* box);
  // obj: a product in the box (or the box); the box's own entry, else the newest entry of that
  // product that no other box remembers.
  void RemoveSavedObject(GameObject* obj);
  // The piece's own entry, else the newest of its name at the same whole x that no other piece
  // remembers.
  void RemoveSavedFurniture(GameObject* obj);
  static bool ComparePositions(Vector3 pos1, Vector3 pos2);
  void ClearingData();
  void RemoveAllData();
  Task RigDisable(Ref<GameObject> prod);
  void SaveProductsData();
  void OnApplicationQuit() override;
  // Rebuilding saved items (the load task; deliveries may use them too).
  GameObject* GenerateBoxHelper(const Template& productTemplate, Vector3 position);
  GameObject* GenerateFurniture(const Template& furniture, Vector3 position, Quaternion rotation);
  void AddtoShelves(GameObject* unit);
  static void CleanShelfName(GameObject* obj);
  // Clock and sky.
  void CloclCycle();
  std::string ClockText() const;  // "HH:MM"
  int activeCustomerCount() const;
  int checkoutQueueLength() const;
  void SkyBoxCycle();
  // Tutorial.
  void SecondVideoEnding();
  void DisableStoreBasket() {
    if (storeBasketButton) storeBasketButton->SetActive(false);
  }
  // Deliveries and offers.
  void RandomBox();
  void RandomFurniture();
  void MakeDeliveryChildOff();
  // Catalog prices: the selling price the checkout charges and the experience per unit; 0 for
  // an unknown product or when no catalog is set.
  float GetProductPrice(const std::string& productName);
  float GetProductXP(const std::string& productName);
  // Customers.
  void CustomersPull();
  // Hired cashier.
  void EnableCashier();
  void EnableCashierOnAd();
  void DisableCashier();

 private:
  void RestoreCashier();
  void ResumeAdvertisementCashier();
  void StartTutorialRun();
  void StartNormalRun();
  void OfferCountdown(float& age, float cycle, bool& onOffer, Ref<GameObject>& offered,
                      Ref<Transform>& place, bool furniture, const std::function<void()>& renew);
  void PacedAdvertisement(float dt);
  bool AdvertisementCashierStep(float dt);
  void CashCashierStep(float dt);
  void DragHintStep(float dt);
  void ShowOnCashierBadge(float seconds);
};

}  // namespace cs
