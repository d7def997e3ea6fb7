#pragma once
// The box in the player's hands: picking it up (a free box only after its video), opening and
// closing its lid, throwing it, and keeping its one record up to date while it is carried.
#include "core/Outcome.h"

namespace cs {

class GameObject;
class PlayerInteract;

class BoxCarrying {
 public:
  explicit BoxCarrying(PlayerInteract& aim) : aim_(aim) {}

  Outcome PickUp();
  // The free box, once its video is watched.
  void PickUpAfterAd();
  Outcome OpenLid();
  Outcome CloseLid();
  Outcome Throw();
  // The release, a moment after the throw was asked for.
  void Release();
  // The carried box's one record brought up to date (with `atPose`, where it is held now).
  void SaveCarriedBox(bool atPose);
  // A box in the hand survives the restart where it was held.
  void KeepOnQuit();

 private:
  void Carry(GameObject& box);
  void SetFurnitureWork(bool on);
  PlayerInteract& aim_;
};

}  // namespace cs
