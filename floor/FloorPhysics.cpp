// The parts of the floor that ask the physics world: the aim ray, the outline trigger and the
// colliders of a piece of furniture.
#include "floor/InteractableObjects.h"
#include "floor/Outlines.h"
#include "floor/PlayerInteract.h"

namespace cs {

GameObject* PlayerInteract::CastAimRay() { return nullptr; }

void PlayerInteract::OnTriggerEnter(Collider&) {}

void PlayerInteract::OnTriggerExit(Collider&) {}

void InteractableObjects::CollectColliders() {}

bool SetOutline(GameObject&, bool) { return false; }

bool HasOutline(const GameObject&) { return false; }

}  // namespace cs
