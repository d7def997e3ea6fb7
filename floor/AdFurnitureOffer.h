#pragma once
// Furniture paid for by an advertisement: the aimed offer asks for its video, and once it is
// watched the player is given the piece (a stand-in on the floor), or starts moving the offered
// piece itself.
#include "core/Outcome.h"

namespace cs {

class PlayerInteract;

class AdFurnitureOffer {
 public:
  explicit AdFurnitureOffer(PlayerInteract& aim) : aim_(aim) {}

  Outcome AskForVideo();
  void GrantAimedOffer();
  void MoveAimedOffer();

 private:
  PlayerInteract& aim_;
};

}  // namespace cs
