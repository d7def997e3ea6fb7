#pragma once
// What the player's aim controller needs of anything it can aim at.
#include "core/Enums.h"

namespace cs {

class Transform;

class Interactable {
 public:
  virtual ~Interactable() = default;
  // Aimed at: offer the action.
  virtual void Interact() = 0;
  // No longer aimed at.
  virtual void UnInteract() = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  // The pose the camera moves to while the player works here (the desk).
  virtual Transform* GetTransform() = 0;
  virtual Type GetInteractableType() const = 0;
};

}  // namespace cs
