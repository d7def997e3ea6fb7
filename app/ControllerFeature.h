#pragma once
// How script commands reach a feature of the game scene: through the scene's controller, which
// holds each one. Null in a scene without a controller (the menu, the start-up) or without that
// feature.
#include "game/GameManager.h"

namespace cs {

template <class T>
T* ControllerFeature(Ref<T> GameManager::*feature) {
  GameManager* gm = GameManager::instance.get();
  return gm ? (gm->*feature).get() : nullptr;
}

}  // namespace cs
