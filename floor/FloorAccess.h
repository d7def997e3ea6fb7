#pragma once
// Small questions every floor behaviour asks of the scene: is this the tutorial run, what kind of
// interactable is that object, the HUD when there is one (a scene without a HUD still plays), and
// the features the aim controller was wired with (none without a player).
#include "core/RunState.h"
#include "floor/FloorLinks.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "hud/UIManager.h"

namespace cs::floor_access {

inline bool Tutorial() {
  return RunState::Tutorial();
}

inline InteractableObjects* Item(GameObject* go) {
  return go ? go->GetComponent<InteractableObjects>() : nullptr;
}
inline InteractableObjects* Item(const Ref<GameObject>& go) {
  return Item(go.get());
}

inline bool ActiveObject(const Ref<GameObject>& go) {
  return go && go->activeInHierarchy();
}

// A child of a template's layout switched off (a label, a pointer), when the object has it.
inline void HideChild(GameObject& go, int index) {
  if (go.transform().childCount() > index)
    go.transform().GetChild(index).gameObject().SetActive(false);
}

// The objects the player aims at work with the features their aim controller was given.
inline const FloorLinks& Links() {
  static const FloorLinks none;
  return PlayerInteract::instance ? PlayerInteract::instance->links : none;
}

template <class F>
void WithHud(F&& f) {
  if (UIManager* ui = UIManager::instance.get()) f(*ui);
}

// The move-furniture button, when the HUD has one.
inline void ShowFurnitureButton(bool on) {
  WithHud([on](UIManager& ui) {
    if (ui._interactFurniture) ui._interactFurniture->SetActive(on);
  });
}

}  // namespace cs::floor_access
