#pragma once
// The buttons that follow the aim, on the right thumb's side: use, throw, price, open and close
// a box, leave the desk and take back what was put on a level. Each comes up only while what is
// aimed at or carried offers it, and answers what it asked of the player.
namespace cs {
class GameObject;
class IntentButton;
class PlayerInteract;
class Transform;
class UIManager;
}  // namespace cs

namespace cs::content {

// Under `root`, handed to `ui`; the take-back button's watcher goes on `canvas`. Gives back the
// price button, which the price panel makes its own.
IntentButton& BuildAimButtons(Transform& root, GameObject& canvas, UIManager& ui,
                              PlayerInteract& player);

}  // namespace cs::content
