#include "floor/AdOfferPart.h"

#include "floor/DeliveryDock.h"
#include "floor/InteractableObjects.h"
#include "floor/WorldSaves.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void AdOfferPart::GrantPiece(DeliveryDock* dock, WorldSaves* world) {
  if (InstantiatingFurniture && AssociateFurniture) {
    Transform& at = AssociateFurniture->transform();
    const Template& piece = *InstantiatingFurniture;
    GameObject* made = dock ? dock->GenerateFurniture(piece, at.position(), at.rotation())
                            : &Instantiate(piece, at.position(), at.rotation());
    if (auto* item = made->GetComponent<InteractableObjects>()) item->toRemove = true;
    if (world) world->SaveInstantiatedObject(made, piece.name, 0, made);
  }
  if (AssociateFurniture) Destroy(AssociateFurniture.get());
}

}  // namespace cs
