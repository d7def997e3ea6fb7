#pragma once
// Small questions every floor behaviour asks of the scene: is this the tutorial run, what kind of
// interactable is that object, and the HUD when there is one (a scene without a HUD still plays).
#include "core/RunState.h"
#include "floor/InteractableObjects.h"
#include "hud/UIManager.h"

namespace cs::floor_access {

inline bool Tutorial() {
  return RunState::Tutorial();
}

inline InteractableObjects* Item(GameObject* go) {
  return go ? go->GetComponent<InteractableObjects>() : nullptr;
}
inline InteractableObjects* Item(const Ref<GameObject>& go) {
  return Item(go.get());
}

template <class F>
void WithHud(F&& f) {
  if (UIManager* ui = UIManager::instance.get()) f(*ui);
}

}  // namespace cs::floor_access
