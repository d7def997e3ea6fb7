#pragma once
// Objects that hide themselves: guided-run objects outside the guided run, a pop-up two seconds
// after its click, a notice after its own time. Hidden, never destroyed, so each can be shown
// again; showing one again restarts its wait.
#include "platform/scene/Component.h"

namespace cs {

class RunState;

// On a guided-run object: outside the guided run it is hidden as soon as it is shown. An object
// shown while the game starts up waits until start-up has decided whether this is the guided run.
class AutoDisabler : public Component {
 public:
  Ref<RunState> run;  // the scene wires the run it belongs to

  void OnEnable() override;
  void Update() override;

 private:
  void Decide();
  bool pending_ = false;
};

// A pop-up that clicks when shown and hides itself 2 seconds later.
class SelfDisable : public Component {
 public:
  static constexpr float kSeconds = 2;
  Ref<RunState> run;  // the scene wires the run it belongs to
  void OnEnable() override;
};

// A notice that hides itself `timeTaken` seconds after it is shown.
class selfDistruct : public Component {
 public:
  float timeTaken = 1;
  void OnEnable() override;
};

}  // namespace cs
