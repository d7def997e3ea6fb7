// The parts of the floor that ask the physics world: the aim ray, the outline trigger and the
// colliders of a piece of furniture.
#include "floor/InteractableObjects.h"
#include "floor/Outlines.h"
#include "floor/PlayerInteract.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"

namespace cs {

namespace {
bool OutlinedKind(Type t) {
  return t == Type::Furniture || t == Type::desk || t == Type::box || t == Type::board ||
         t == Type::PC;
}
}  // namespace

// Uses the assigned camera, else the main one; null means no camera, no hit within rayDistance on
// targetLayer, or a hit without a collider.
GameObject* PlayerInteract::CastAimRay() {
  Camera* camera = cam ? cam.get() : Camera::main();
  if (!camera) return nullptr;
  Ray ray{camera->transform().position(), camera->transform().forward()};
  RaycastHit hit;
  if (!Physics::Raycast(ray, rayDistance, hit, targetLayer)) return nullptr;
  return hit.collider ? &hit.collider->gameObject() : nullptr;
}

void PlayerInteract::OnTriggerEnter(Collider& other) {
  GameObject& go = other.gameObject();
  auto* item = go.GetComponent<InteractableObjects>();
  // Nothing new lights up while an object is carried, and an object without an outline is not
  // listed here.
  if (!item || !OutlinedKind(item->type) || pickedObject || !HasOutline(go)) return;
  SetOutline(go, true);
  highlightedObjects.emplace_back(go);
}

void PlayerInteract::OnTriggerExit(Collider& other) {
  GameObject& go = other.gameObject();
  auto* item = go.GetComponent<InteractableObjects>();
  // Carrying is not tested here, so an outline lit before a pickup still goes off on leaving.
  if (!item || !OutlinedKind(item->type)) return;
  SetOutline(go, false);
  RemovingObjects();
}

void InteractableObjects::CollectColliders() {
  // Cleared first so that a repeated call does not double the list; without a furnitureShelf it
  // stays empty.
  colliders.clear();
  if (!furnitureShelf) return;
  for (Collider* c : furnitureShelf->GetComponentsInChildren<Collider>(true))
    colliders.emplace_back(c);
}

namespace {
Outline* OutlineOf(const GameObject& object) {
  // The object's own outline wins over one found in its children.
  if (auto* own = object.GetComponent<Outline>()) return own;
  return object.GetComponentInChildren<Outline>(true);
}
}  // namespace

bool SetOutline(GameObject& object, bool on) {
  Outline* outline = OutlineOf(object);
  // False tells the caller there was no outline to switch.
  if (!outline) return false;
  outline->SetHighlighted(on);
  return true;
}

bool HasOutline(const GameObject& object) {
  return OutlineOf(object) != nullptr;
}

}  // namespace cs
