#pragma once
// What a movable rack or fridge is, on its body and on each of its levels (aimed at either, the
// same piece is moved): the whole piece and its visible body, the placement marker's template and
// where it is held, whether the store had it from the start or it is a free offer, and the
// carry's state; once placed, its levels' keys follow it.
#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Widgets.h"

namespace cs {

class Collider;
class InteractableObjects;

class FurniturePart {
 public:
  Ref<GameObject> furnitureShelf;
  const Template* highlightObject = nullptr;
  Ref<GameObject> mainObject;
  Ref<GameObject> mainCollider;
  float zExtended = 0;
  float forPos = 2;
  bool isBuiltIn = false;
  bool isAdFurniture = false;
  Ref<Text> adsRemainingTimeTextFur;
  Ref<GameObject> adsCollider;
  bool toRemove = false;
  std::vector<Ref<GameObject>> priceTags;
  std::vector<Ref<Collider>> colliders;
  Ref<Transform> player;
  Ref<Transform> holder;
  Ref<GameObject> highlighted;
  bool carried = false, instantiated = false, captured = false;
  Vector3 rot;

  // At start: the player and its carry point, the piece's colliders, and the offer's collider.
  void FindPlayerAndColliders();
  // A second after the piece is placed (it settles under physics first), every level of it saves
  // its keys at its final position.
  Task SaveLevelsOnceSettled();

 protected:
  FurniturePart() = default;

 private:
  void CollectColliders();
};

}  // namespace cs
