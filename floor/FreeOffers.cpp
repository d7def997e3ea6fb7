#include "floor/FreeOffers.h"

#include "floor/InteractableObjects.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"

namespace cs {

namespace {

// "MM:SS" of the whole minutes and seconds of a span.
std::string Countdown(float seconds) {
  int whole = static_cast<int>(seconds);
  return FormatCountdown(whole / 60, whole % 60);
}

void HideMarker(Ref<Transform>& place) {
  if (place && place->childCount() > 0) place->GetChild(0).gameObject().SetActive(false);
}

}  // namespace

void FreeOffers::Step() {
  OfferCountdown(randomlyInstantiatedTime, kBoxOfferCycle, delivered, adsBoxInstantiated,
                 randomlyInstantiatedPosition, false);
  if (randomlyInstantiatedTime >= kBoxOfferCycle && !delivered) RandomBox();
  OfferCountdown(randomlyFurInstantiatedTime, kFurnitureOfferCycle, furDelivered,
                 adsFurnitureInstantiated, deliveryPosOnAd, true);
  if (randomlyFurInstantiatedTime >= kFurnitureOfferCycle && !furDelivered) RandomFurniture();
}

void FreeOffers::OfferCountdown(float& age, float cycle, bool& onOffer, Ref<GameObject>& offered,
                                Ref<Transform>& place, bool furniture) {
  if (age >= cycle) return;
  age += Time::deltaTime();
  if (!offered || !offered->activeInHierarchy()) return;
  float left = kOfferWindow - age;
  if (left > 0) {
    if (auto* item = offered->GetComponent<InteractableObjects>()) {
      Ref<Text>& label = furniture ? item->adsRemainingTimeTextFur : item->adsRemainingTimeText;
      if (label) label->text = Countdown(left);
    }
  } else if (onOffer) {
    Destroy(offered.get());
    onOffer = false;
    HideMarker(place);
  }
}

void FreeOffers::RandomBox() {
  randomlyInstantiatedTime = 0;
}

void FreeOffers::RandomFurniture() {
  randomlyFurInstantiatedTime = 0;
}

void FreeOffers::MakeDeliveryChildOff() {
  HideMarker(deliveryPosOnAd);
}

}  // namespace cs
