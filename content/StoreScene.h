#pragma once

namespace cs {
class GameManager;
class GameObject;
}  // namespace cs

namespace cs::content {

// Builds the store, its fittings and the street, and hands the controller's features their
// references; `weather` is shown while the player is outside.
void BuildStore(GameManager& gm, GameObject* weather);

}  // namespace cs::content
