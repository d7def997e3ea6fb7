#pragma once
// Where deliveries arrive: boxes at delivery point 0, bought furniture at the other points in
// turn. A delivery that arrives is recorded in the world file at once, so a restart finds it where
// it was left; the same making serves the rebuilding of saved boxes and furniture.
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace cs {

class DeliveryDock : public Component {
 public:
  static inline Ref<DeliveryDock> instance;
  static constexpr int kBoxQuantity = 8;  // pieces in a delivered box

  std::vector<Ref<Transform>> deliveryPoints;  // point 0 for boxes, the rest for furniture
  const Template* boxPrefab = nullptr;         // the delivery box
  int generateQuantity = kBoxQuantity;         // pieces in the next box filled

  void Awake() override { instance = Ref<DeliveryDock>(this); }

  // A box of the product at `position` (delivery point 0 when it is the origin), filled when it
  // starts; null without a box template.
  GameObject* GenerateBoxHelper(const Template& productTemplate, Vector3 position);
  GameObject* GenerateFurniture(const Template& furniture, Vector3 position, Quaternion rotation);

  // A paid delivery arriving now: a full box of the product at point 0, or the piece at the next
  // furniture point. The made object, or the reason nothing arrived.
  Result<GameObject*> DeliverBox(const std::string& productName);
  Result<GameObject*> DeliverFurniture(const std::string& templateName);

  // The next furniture point, 1 to n-1 in turn from scene start; null with fewer than two points.
  Transform* ReserveFurniturePoint();
  // The arrival itself, with no record written: a box filled with 8 at point 0, or the piece at
  // its point, registered as a shelf and settling under physics for a moment. Null when it
  // cannot be made.
  GameObject* ArriveBox(const Template& product);
  GameObject* ArriveFurniture(const Template& furniture, Transform& point);

 private:
  size_t nextFurniturePoint_ = 0;
};

}  // namespace cs
