#pragma once
// The store's main door. Its animation states "MainDoorOpen" and "MainDoorClose" swing the
// leaves; the sign board plays them when the store opens and closes. While the store is closed
// the door still opens for the player walking in or out, and closes again once the doorway is
// clear; customers coming in through the open door ring the entry chime.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"

namespace cs {

class DoorBehaviour : public Component {
 public:
  struct Leaf {
    Ref<Transform> hinge;
    float closedYaw = 0;  // local, degrees
    float openYaw = 90;
  };

  bool open = false;  // the store is open and the door stands open
  std::vector<Leaf> leaves;
  float swingTime = 0.5f;  // seconds for a leaf to swing either way

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Swing(bool opening);
  Ref<Animator> animator_;
  std::string shown_;  // the state the leaves were last swung for
  int inDoorway_ = 0;  // people the door opens for, standing in its volume
};

}  // namespace cs
