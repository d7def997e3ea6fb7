/*
 * Works out the button's visibility afresh in each LateUpdate, so no other code has to report a
 * change.
 */
#include "floor/TakeBackButton.h"

#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"

namespace cs {

void TakeBackButton::LateUpdate() {
  if (!button) return;
  PlayerInteract* p = PlayerInteract::instance.get();
  InteractableObjects* shelf =
      p && p->newtarget ? p->newtarget->GetComponent<InteractableObjects>() : nullptr;
  bool usable = p && p->pickedObject && p->open && shelf && shelf->type == Type::Shelf &&
                !shelf->productPlacedShelf.empty() && p->enter;
  // SetActive is called just when the state differs.
  if (button->activeSelf() != usable) button->SetActive(usable);
}

}  // namespace cs
