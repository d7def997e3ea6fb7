#pragma once
// A rack or fridge: its ordered shelf levels and the ordered standing points in front of it
// where customers stop.
#include <vector>

#include "platform/scene/Component.h"

namespace cs {

class InteractableObjects;

class ShelfManager : public Component {
 public:
  std::vector<Ref<InteractableObjects>> shelfList;
  std::vector<Ref<Transform>> shelfPositions;
};

}  // namespace cs
