/*
 * Turns product and furniture templates into objects standing at delivery points. DeliverBox and
 * DeliverFurniture check the name, make the object through ArriveBox or ArriveFurniture, and write
 * a record only once it exists. DeliveryQueue calls the Arrive methods directly, because its
 * records were written at payment. ReserveFurniturePoint advances the turn among furniture points,
 * while FreeFurniturePoint only searches and leaves the turn alone.
 */
#include "floor/DeliveryDock.h"

#include <algorithm>

#include "catalog/PriceBook.h"
#include "floor/InteractableObjects.h"
#include "floor/PieceRoom.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "floor/WorldSaves.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace cs {

GameObject* DeliveryDock::GenerateBoxHelper(const Template& productTemplate, Vector3 position) {
  // Compares the squared length, so anything within 0.00001 of the origin counts as no position
  // given.
  if (position.sqrMagnitude() < 1e-10f && !deliveryPoints.empty() && deliveryPoints.front())
    position = deliveryPoints.front()->position();
  if (!boxPrefab) {
    Debug::Log("No box template to rebuild a box of " + productTemplate.name);
    return nullptr;
  }
  GameObject& box = Instantiate(*boxPrefab, position, Quaternion::identity());
  if (auto* item = box.GetComponent<InteractableObjects>()) {
    // The box is handed the template's address, not a copy, so the template has to outlive the
    // box.
    item->_mainProduct = &productTemplate;
    item->SaveProducts();
  }
  return &box;
}

GameObject* DeliveryDock::GenerateFurniture(const Template& furniture, Vector3 position,
                                            Quaternion rotation) {
  GameObject& piece = Instantiate(furniture, position, rotation);
  if (shelves) shelves->AddtoShelves(&piece);
  return &piece;
}

Result<GameObject*> DeliveryDock::DeliverBox(const std::string& productName) {
  if (!boxPrefab || deliveryPoints.empty() || !deliveryPoints.front())
    return Refused("this store takes no deliveries");
  const Template* product = Resources::Load(std::string(Resources::kFolder) + productName);
  if (!product || !PriceBook::Row(productName))
    return Refused("no product named '" + productName + "'");
  GameObject* box = ArriveBox(*product);
  if (!box) return Refused("the delivery box could not be made");
  if (world) world->SaveInstantiatedObject(nullptr, productName, kBoxQuantity, box);
  return box;
}

Result<GameObject*> DeliveryDock::DeliverFurniture(const std::string& templateName) {
  if (deliveryPoints.size() < 2) return Refused("this store takes no furniture deliveries");
  const Template* t = Resources::Load(std::string(Resources::kFolder) + templateName);
  if (!t || !t->build) return Refused("no furniture named '" + templateName + "'");
  // The reservation may hand back an occupied point when all are taken; the second search turns
  // that case into null, and so into a refusal.
  Transform* point = FreeFurniturePoint(ReserveFurniturePoint());
  if (!point) return Refused("a piece stands at every furniture delivery point");
  GameObject* piece = ArriveFurniture(*t, *point);
  if (!piece) return Refused("'" + templateName + "' is not a piece of furniture");
  if (world) world->SaveInstantiatedObject(piece, templateName, 0, piece);
  return piece;
}

Transform* DeliveryDock::ReserveFurniturePoint(const std::vector<Transform*>& reserved) {
  if (deliveryPoints.size() < 2) return nullptr;
  size_t points = deliveryPoints.size() - 1;
  for (size_t tried = 0; tried < points; ++tried) {
    // With 4 delivery points, points is 3. A turn of 2 tries index 3 first, then 1, then 2, never
    // the box point 0.
    Transform* point = deliveryPoints[1 + (nextFurniturePoint_ + tried) % points].get();
    if (!point || SpotTaken(*point) ||
        std::find(reserved.begin(), reserved.end(), point) != reserved.end())
      continue;
    // Moves past the skipped points too: if index 3 was taken and 1 is returned, the turn goes
    // from 2 to 4, and the next search starts at index 2.
    nextFurniturePoint_ += tried + 1;
    return point;
  }
  // Every spot is kept already: the piece waits at its arrival for one to come free.
  return deliveryPoints[1 + nextFurniturePoint_++ % points].get();
}

Transform* DeliveryDock::FreeFurniturePoint(Transform* preferred) const {
  if (deliveryPoints.size() < 2) return nullptr;
  size_t points = deliveryPoints.size() - 1, from = 0;
  // A preferred point that is not in the list leaves from at 0, so the search begins at point 1.
  for (size_t i = 1; i < deliveryPoints.size(); ++i)
    if (deliveryPoints[i].get() == preferred) from = i - 1;
  for (size_t tried = 0; tried < points; ++tried)
    if (Transform* point = deliveryPoints[1 + (from + tried) % points].get();
        point && !SpotTaken(*point))
      return point;
  return nullptr;
}

bool DeliveryDock::SpotTaken(const Transform& point, const GameObject* except) const {
  // The footprint takes half extents: the default 2 by 1.5 spot becomes 1 and 0.75 around the
  // point, turned by its yaw.
  placement::Footprint area{point.position(), spotArea.x / 2, spotArea.y / 2,
                            point.eulerAngles().y};
  return piece_room::PieceIn({shelves.get(), this, offers.get()}, area, except) != nullptr;
}

GameObject* DeliveryDock::ArriveBox(const Template& product) {
  if (deliveryPoints.empty() || !deliveryPoints.front()) return nullptr;
  // Set before the box is made, since the box fills itself from this count when it starts.
  generateQuantity = kBoxQuantity;
  return GenerateBoxHelper(product, deliveryPoints.front()->position());
}

GameObject* DeliveryDock::ArriveFurniture(const Template& furniture, Transform& point) {
  GameObject* piece = GenerateFurniture(furniture, point.position(), point.rotation());
  // Only the made copy is checked for a ShelfManager. On null, DeliverFurniture refuses, whereas
  // DeliveryQueue counts the unit as arrived and drops it.
  if (!piece->GetComponent<ShelfManager>()) {
    Destroy(piece);
    return nullptr;
  }
  if (auto* item = piece->GetComponent<InteractableObjects>()) item->toRemove = true;
  if (!piece->GetComponent<Rigidbody>()) piece->AddComponent<Rigidbody>();
  // The coroutine runs on world; without it, nothing here ends the settling.
  if (world) world->StartCoroutine(world->RigDisable(Ref<GameObject>(piece)));
  return piece;
}

}  // namespace cs
