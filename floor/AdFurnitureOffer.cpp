/*
 * Carries out the advertisement offer on the object PlayerInteract aims at, using the links that
 * object holds. AskForVideo only places the request. GrantAimedOffer and MoveAimedOffer read
 * newtarget when they run, so they act on what is aimed at then, not on what was aimed at when the
 * video was asked for.
 */
#include "floor/AdFurnitureOffer.h"

#include "floor/DeliveryDock.h"
#include "floor/FloorAccess.h"
#include "floor/FreeOffers.h"
#include "floor/FurniturePlacement.h"
#include "floor/PlayerInteract.h"
#include "floor/WorldSaves.h"
#include "services/RewardFlags.h"

namespace cs {

namespace {
using namespace floor_access;

// The offered piece's countdown canvas.
constexpr int kOfferCanvas = 4;
}  // namespace

Outcome AdFurnitureOffer::AskForVideo() {
  RewardFlags* flags = aim_.links.rewards.get();
  if (!flags) return Refused("no advertisement can be shown");
  if (flags->rewardedAdButtonClicked)
    return Refused("an advertisement for this offer is on its way");
  // Raised before the request goes out, so another ask is refused for as long as the flag stands.
  flags->rewardedAdButtonClicked = true;
  if (!flags->Request(RewardFlags::Flag::PickFurnitureReward))
    return Refused("no advertisement can be shown");
  return Outcome::Done();
}

void AdFurnitureOffer::GrantAimedOffer() {
  if (InteractableObjects* offer = Item(aim_.newtarget); offer && offer->type == Type::Ads)
    offer->GrantPiece(aim_.links.dock.get(), aim_.links.world.get());
  if (FreeOffers* offers = aim_.links.offers.get()) offers->FurnitureClaimed();
}

void AdFurnitureOffer::MoveAimedOffer() {
  InteractableObjects* target = Item(aim_.newtarget);
  if (!target) return;
  HideChild(*aim_.newtarget, kOfferCanvas);
  if (aim_.links.offers) aim_.links.offers->FurnitureClaimed();
  // Without this flag AimButtons gives the piece the ordinary furniture button instead of the
  // interact button.
  target->isAdFurniture = false;
  if (aim_.links.placement) (void)aim_.links.placement->Begin(*aim_.newtarget);
}

}  // namespace cs
