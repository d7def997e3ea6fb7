#pragma once
// The two kinds of volume customers walk through: the store's entrance, which rings the bell once
// a visit as a customer comes in, and the exit volumes out in the street, which hand whoever
// walks into them back to the pool at once, whatever it was doing.
#include "platform/scene/GameObject.h"

namespace cs {

class CustomerPool;
class RunState;
class TutorialFlow;

class NPCEntering : public Component {
 public:
  // The guided run's first customer gives way to serving it.
  Ref<RunState> run;
  Ref<TutorialFlow> tutorialFlow;
  void OnTriggerEnter(Collider& other) override;
};

class KillNPC : public Component {
 public:
  Ref<CustomerPool> pool;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace cs
