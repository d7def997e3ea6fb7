#pragma once
// Stocking the aimed shelf level from the carried open box one product at a time, and taking
// the level's last product back into the box; both keep the product in exactly one place.
#include "core/Outcome.h"

namespace cs {

class InteractableObjects;
class PlayerInteract;

class ShelfStocking {
 public:
  explicit ShelfStocking(PlayerInteract& aim) : aim_(aim) {}

  Outcome Place();
  Outcome TakeBack();

 private:
  // A product moved between the carried box and a level: both saved, as one step.
  void KeepTheMove(InteractableObjects& shelf);
  void TutorialStocked();
  PlayerInteract& aim_;
};

}  // namespace cs
