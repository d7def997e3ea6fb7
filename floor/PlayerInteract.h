#pragma once
// The player's aim controller: what is aimed at and carried, and the movement joystick.
#include "platform/scene/GameObject.h"

namespace cs {

class PlayerInteract : public Component {
 public:
  static inline Ref<PlayerInteract> instance;

  Ref<GameObject> _joyStick;
  Ref<GameObject> carriedObject;

  void Awake() override {
    if (!instance) instance = Ref<PlayerInteract>(this);
  }
  void EnableController() {
    if (_joyStick) _joyStick->SetActive(true);
  }
  void DisableController() {
    if (_joyStick) _joyStick->SetActive(false);
  }
};

}  // namespace cs
