#pragma once
// Keeps the pose of a rack or fridge that belongs to the store from the start and that the player
// has moved: the pose goes to "selfdata.json" when the piece is released and is taken up again
// whenever the component is enabled. The file holds one pose, so only one built-in piece of a
// store may carry this component.
#include <string>

#include "core/WorldFiles.h"
#include "platform/scene/Component.h"

namespace cs {

class SelfPosition : public Component {
 public:
  std::string filePath;

  void OnEnable() override;
  // Moves the piece to the saved pose, when there is one.
  void SetPositioning();
  // The saved record, or one without a pose when the file is missing or damaged.
  SelfData LoadGameData();
  // The piece was released: its pose replaces the file's, and its shelf levels save their
  // contents under their new positions.
  void SaveInstantiatedObject();
};

}  // namespace cs
