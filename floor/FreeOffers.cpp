#include "floor/FreeOffers.h"

#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "floor/DeliveryDock.h"
#include "floor/InteractableObjects.h"
#include "floor/WorldSaves.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Random.h"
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

void ShowMarker(Ref<Transform>& place) {
  if (place && place->childCount() > 0) place->GetChild(0).gameObject().SetActive(true);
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
  // Each licence owned widens the draw by three products; a draw past the list offers nothing.
  int index = Random::Range(0, 3 * stored::Get(stored::kLicenceCount) + 3);
  if (index >= static_cast<int>(randomlyInstantiatingProducts.size())) return;
  const Template* product = randomlyInstantiatingProducts[static_cast<size_t>(index)];
  DeliveryDock* dock = this->dock.get();
  if (!product || !dock || !dock->boxPrefab || !randomlyInstantiatedPosition) return;
  // A piece stands on the spot: no offer until the next cycle finds it free.
  if (dock->SpotTaken(*randomlyInstantiatedPosition)) return;
  if (adsBoxInstantiated) Destroy(adsBoxInstantiated.get());
  dock->generateQuantity = DeliveryDock::kBoxQuantity;
  GameObject& box = Instantiate(*dock->boxPrefab, randomlyInstantiatedPosition->position(),
                                Quaternion::identity());
  // Named after its field, so that it is told apart from the delivered boxes.
  box.SetName("adsBoxInstantiated");
  if (auto* item = box.GetComponent<InteractableObjects>()) {
    item->_mainProduct = product;
    item->isAdBox = true;
  }
  // Its label carries the time left on the offer.
  if (box.transform().childCount() > 2) box.transform().GetChild(2).gameObject().SetActive(true);
  adsBoxInstantiated = Ref<GameObject>(box);
  delivered = true;
  ShowMarker(randomlyInstantiatedPosition);
  if (notificationPopUp) notificationPopUp->SetActive(true);
  PlaySound(&SoundManager::orderArrivalSound, "Sound Manager not found in Randomly generated box");
}

void FreeOffers::RandomFurniture() {
  randomlyFurInstantiatedTime = 0;
  // Higher levels take more of the list in turn: two pieces, three from level 7, four from 11.
  int level = stored::Get(stored::kLevel);
  int last = level < 7 ? 1 : level <= 10 ? 2 : kMostFurnitureTurns - 1;
  if (furValue > last) furValue = 0;
  int index = furValue;
  // A turn the list has no piece for passes, and the next cycle offers the turn after it: the
  // offers never stop on a short list.
  if (index >= static_cast<int>(randomFurniture.size())) {
    ++furValue;
    return;
  }
  const Template* piece = randomFurniture[static_cast<size_t>(index)];
  if (!piece || !piece->build || !deliveryPosOnAd) return;
  // A piece other than the unclaimed offer stands on the spot: the offer waits a cycle.
  if (DeliveryDock* dock = this->dock.get();
      dock && dock->SpotTaken(*deliveryPosOnAd, adsFurnitureInstantiated.get()))
    return;
  // An unclaimed piece gives way to the new one; a claimed one is no longer known here.
  if (adsFurnitureInstantiated) Destroy(adsFurnitureInstantiated.get());
  GameObject& offered =
      Instantiate(*piece, deliveryPosOnAd->position(), deliveryPosOnAd->rotation());
  offered.SetName("adsFurnitureInstantiated");
  // Wherever the player aims at it, body or level, it is the offer: interacting asks for the
  // video, and the watched video gives the player a piece of their own in its place.
  for (auto* item : offered.GetComponentsInChildren<InteractableObjects>(true)) {
    item->type = Type::Ads;
    item->InstantiatingFurniture = piece;
    item->AssociateFurniture = Ref<GameObject>(offered);
  }
  adsFurnitureInstantiated = Ref<GameObject>(offered);
  furDelivered = true;
  ++furValue;
  ShowMarker(deliveryPosOnAd);
  if (furNotificationPopUp) furNotificationPopUp->SetActive(true);
  if (!offered.GetComponent<Rigidbody>()) offered.AddComponent<Rigidbody>();
  if (world) world->StartCoroutine(world->RigDisable(Ref<GameObject>(offered)));
  PlaySound(&SoundManager::orderArrivalSound,
            "Sound Manager not found in Randomly generated furniture");
}

void FreeOffers::MakeDeliveryChildOff() {
  HideMarker(deliveryPosOnAd);
}

void FreeOffers::BoxClaimed() {
  // From now on its label shows what it holds, as any box's does.
  if (auto* item =
          adsBoxInstantiated ? adsBoxInstantiated->GetComponent<InteractableObjects>() : nullptr;
      item && item->adsRemainingTimeText)
    item->adsRemainingTimeText->text.clear();
  delivered = false;
  adsBoxInstantiated = Ref<GameObject>();
  HideMarker(randomlyInstantiatedPosition);
}

void FreeOffers::FurnitureClaimed() {
  furDelivered = false;
  adsFurnitureInstantiated = Ref<GameObject>();
  MakeDeliveryChildOff();
}

void FreeOffers::WithdrawFurniture() {
  if (adsFurnitureInstantiated) {
    adsFurnitureInstantiated->SetActive(false);
    Destroy(adsFurnitureInstantiated.get());
  }
  adsFurnitureInstantiated = Ref<GameObject>();
  furDelivered = false;
  MakeDeliveryChildOff();
}

}  // namespace cs
