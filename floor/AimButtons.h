#pragma once
// Which buttons the aimed object offers: price, interact, throw and move-furniture, by its kind
// and by whether a box is carried (and its lid open); the guided run offers only its next step.
namespace cs {

class InteractableObjects;
class PlayerInteract;
enum class Type;

class AimButtons {
 public:
  explicit AimButtons(PlayerInteract& aim) : aim_(aim) {}

  void Offers(InteractableObjects& target, Type kind);
  // Outside the guided run: the object aimed at before is let go when the aim moves on.
  void TrackTarget();

 private:
  void TutorialShelf(InteractableObjects& target);
  PlayerInteract& aim_;
};

}  // namespace cs
