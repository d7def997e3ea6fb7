#pragma once
// The two volumes at the entrance that tell whether the player is inside the store: the one
// just outside the door (collisionCheck) and the entrance just inside it.
#include "platform/scene/Component.h"

namespace cs {

class collisionCheck : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

class StoreEntrance : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace cs
