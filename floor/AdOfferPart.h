#pragma once
// Furniture offered for a rewarded advertisement: the stand-in piece in the store while the offer
// lasts and the piece the player is given once the video is watched.
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace cs {

class DeliveryDock;
class WorldSaves;

class AdOfferPart {
 public:
  Ref<GameObject> AssociateFurniture;
  const Template* InstantiatingFurniture = nullptr;

  // The player's own piece where the stand-in stood, a shelf of the store kept by a restart (the
  // dock registers it; without one it is only made); the stand-in goes.
  void GrantPiece(DeliveryDock* dock, WorldSaves* world);

 protected:
  AdOfferPart() = default;
};

}  // namespace cs
