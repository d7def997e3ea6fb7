#pragma once
// The trash bin by the store's side wall: it swallows any delivery box thrown onto it, and lifts
// its lid while the player stands close.
#include "platform/scene/GameObject.h"

namespace cs {

class WorldSaves;

class TrashBin : public Component {
 public:
  // The store's bin; the first one to wake keeps the place while it lives.
  static inline Ref<TrashBin> instance;
  // The features it works with, wired by the game controller.
  Ref<WorldSaves> world;

  Ref<Transform> placeHolder;     // inside the bin, where the box goes up in dust
  Ref<GameObject> tutorailArrow;  // the tutorial's pointer at the bin
  Ref<GameObject> collided;       // the last box swallowed

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;
};

// On the volume around the bin.
class TrasahBinInteraction : public Component {
 public:
  Ref<Transform> binCap;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace cs
