#pragma once
// What every part of the game asks about the run in progress: whether it is the guided first run
// and whether the store is open. The controller decides both at start-up; the sign board opens and
// closes the store.
#include "core/Enums.h"
#include "platform/scene/Component.h"

namespace cs {

class RunState : public Component {
 public:
  // The newest run takes over.
  static inline Ref<RunState> instance;

  bool isTutorial = false;
  // Start-up has decided isTutorial; objects that act on it wait until then.
  bool decided = false;
  StoreState storeState = StoreState::closed;

  void Awake() override { instance = Ref<RunState>(this); }

  static bool Tutorial() { return instance && instance->isTutorial; }
  static bool StoreOpen() { return instance && instance->storeState == StoreState::open; }
};

}  // namespace cs
