#pragma once
// The barricades over the store's expansion: they go once the expansion is bought (service 2)
// from level 20 on.
#include <vector>

#include "platform/scene/GameObject.h"

namespace cs {

class StoreExpansion : public Component {
 public:
  static constexpr int kExpansionLevel = 20;

  std::vector<Ref<GameObject>> thingsToDisable;  // the barricades

  // Bought, and the level reached: the barricades are down and its floor is the store's.
  static bool Open();
  void DisableBarricade();
};

}  // namespace cs
