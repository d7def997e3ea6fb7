// Deliveries and the free offers placed for a rewarded advertisement.
#include "core/GameManager.h"

namespace cs {

void GameManager::RandomBox() {
  // Places a new free box on offer; the offer cycle starts again.
  randomlyInstantiatedTime = 0;
}

void GameManager::RandomFurniture() {
  // Places a new free furniture piece on offer; the offer cycle starts again.
  randomlyFurInstantiatedTime = 0;
}

void GameManager::MakeDeliveryChildOff() {
  // The free furniture's spot marker goes with the offer.
  if (deliveryPosOnAd && deliveryPosOnAd->childCount() > 0)
    deliveryPosOnAd->GetChild(0).gameObject().SetActive(false);
}

}  // namespace cs
