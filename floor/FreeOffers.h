#pragma once
// The free box and the free furniture piece a rewarded advertisement pays for, each on its own
// cycle: an offer on the floor shows its remaining time and goes after a minute; once the cycle is
// over and nothing is on offer, a new offer is placed. A claimed offer is the player's: the offers
// forget it and never take it back.
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace cs {

class DeliveryDock;
class WorldSaves;

class FreeOffers : public Component {
 public:
  static inline Ref<FreeOffers> instance;
  // The features it works with, wired by the game controller.
  Ref<DeliveryDock> dock;
  Ref<WorldSaves> world;
  static constexpr float kOfferWindow = 60;
  static constexpr float kBoxOfferCycle = 120;
  static constexpr float kFurnitureOfferCycle = 130;
  // The pieces the highest levels take turns through: two below level 7, three to level 10.
  static constexpr int kMostFurnitureTurns = 4;

  float randomlyInstantiatedTime = 0;
  float randomlyFurInstantiatedTime = 0;
  bool delivered = false;     // a free box is on offer
  bool furDelivered = false;  // a free piece is on offer
  Ref<GameObject> adsBoxInstantiated;
  Ref<GameObject> adsFurnitureInstantiated;
  Ref<Transform> randomlyInstantiatedPosition;  // child 0 is the offer marker
  Ref<Transform> deliveryPosOnAd;               // child 0 is the offer marker
  // The products a free box may hold; the guided run's first box is of the first.
  std::vector<const Template*> randomlyInstantiatingProducts;
  // The furniture offered for free, in offer order; the level decides how many take turns.
  std::vector<const Template*> randomFurniture;
  int furValue = 0;  // the next piece of the list to offer
  Ref<GameObject> notificationPopUp;
  Ref<GameObject> furNotificationPopUp;

  void Awake() override { instance = Ref<FreeOffers>(this); }

  void Step();
  // A new offer: the cycle starts again and, when the draw finds something, it is placed.
  void RandomBox();
  void RandomFurniture();
  // The free furniture's spot marker goes with the offer.
  void MakeDeliveryChildOff();
  // The player claimed the offer: it is theirs now, no longer on offer.
  void BoxClaimed();
  void FurnitureClaimed();
  // The unclaimed piece on offer goes (a piece of the player's stands on its spot).
  void WithdrawFurniture();

 private:
  void OfferCountdown(float& age, float cycle, bool& onOffer, Ref<GameObject>& offered,
                      Ref<Transform>& place, bool furniture);
};

}  // namespace cs
