#pragma once
// Trigger volumes on the street that the player walks through. A pair of `EnvEnableDisable`
// volumes, one showing and one hiding the same scenery group, switch it as the player passes; a
// `TriggerBeahvior` volume shows its object (whatever its field's name says).
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace cs {

class EnvEnableDisable : public Component {
 public:
  Ref<GameObject> envToAct;
  bool enable = true;

  // The group starts hidden; the volume the player first walks into decides.
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

class TriggerBeahvior : public Component {
 public:
  Ref<GameObject> objectToDisable;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace cs
