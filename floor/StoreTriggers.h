#pragma once
// The two volumes at the entrance that tell whether the player is inside the store: the one
// just outside the door (collisionCheck) and the entrance just inside it. The weather is shown
// only while the player is outside.
#include "platform/scene/GameObject.h"

namespace cs {

class collisionCheck : public Component {
 public:
  Ref<GameObject> snowParticles;  // the weather seen while outside the store
  void OnTriggerEnter(Collider& other) override;
};

class StoreEntrance : public Component {
 public:
  Ref<GameObject> snowParticles;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace cs
