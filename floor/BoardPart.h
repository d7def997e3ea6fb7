#pragma once
// The sign board by the entrance: its two faces and the main door it opens and closes with the
// store.
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"

namespace cs {

class InteractableObjects;
class RunState;
class StoreShelves;

class BoardPart {
 public:
  Ref<Animator> animatorDoor;  // the main door, which also carries its door behaviour
  Ref<GameObject> openBoard;
  Ref<GameObject> closeBoard;

  // Customers are admitted only while the store is open. The guided run opens it once, with the
  // desk; a normal run opened with empty shelves says how to get stock.
  void OpenStore(RunState& run, const StoreShelves* shelves);
  void CloseStore(RunState& run);

 protected:
  BoardPart() = default;

 private:
  InteractableObjects& self();
  void SetDoor(bool open);
};

}  // namespace cs
