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

class FreeOffers;
class StoreShelves;
class WorldSaves;

class DeliveryDock : public Component {
 public:
  static inline Ref<DeliveryDock> instance;
  // The features it works with, wired by the game controller.
  Ref<WorldSaves> world;
  Ref<StoreShelves> shelves;
  Ref<FreeOffers> offers;
  static constexpr int kBoxQuantity = 8;  // pieces in a delivered box

  std::vector<Ref<Transform>> deliveryPoints;  // point 0 for boxes, the rest for furniture
  const Template* boxPrefab = nullptr;         // the delivery box
  int generateQuantity = kBoxQuantity;         // pieces in the next box filled
  // The floor kept free around every spot where deliveries and free offers are set down: as
  // wide as the widest piece, and deep enough that a piece standing beside it keeps its levels'
  // keys apart from those of a piece set down on it (keys round positions to whole metres).
  Vector2 spotArea{2.0f, 1.5f};

  void Awake() override { instance = Ref<DeliveryDock>(this); }

  // A box of the product at `position` (delivery point 0 when it is the origin), filled when it
  // starts; null without a box template.
  GameObject* GenerateBoxHelper(const Template& productTemplate, Vector3 position);
  GameObject* GenerateFurniture(const Template& furniture, Vector3 position, Quaternion rotation);

  // A paid delivery arriving now: a full box of the product at point 0, or the piece at the next
  // furniture point. The made object, or the reason nothing arrived.
  Result<GameObject*> DeliverBox(const std::string& productName);
  Result<GameObject*> DeliverFurniture(const std::string& templateName);

  // The next furniture point, 1 to n-1 in turn from scene start, passing over points whose spot
  // a piece stands in or that are in `reserved` (kept for pieces on their way) while another is
  // free; null with fewer than two points.
  Transform* ReserveFurniturePoint(const std::vector<Transform*>& reserved = {});
  // Where a piece meant for `preferred` is set down: there while no piece stands in its spot,
  // else at the next furniture point in turn that is free; null while every one is taken.
  Transform* FreeFurniturePoint(Transform* preferred) const;
  // Whether a piece other than `except` stands in the spot kept free around the point.
  bool SpotTaken(const Transform& point, const GameObject* except = nullptr) const;
  // The arrival itself, with no record written: a box filled with 8 at point 0, or the piece at
  // its point, registered as a shelf and settling under physics for a moment. Null when it
  // cannot be made.
  GameObject* ArriveBox(const Template& product);
  GameObject* ArriveFurniture(const Template& furniture, Transform& point);

 private:
  size_t nextFurniturePoint_ = 0;
};

}  // namespace cs
