#pragma once
// The waiting lines of paid deliveries, at the left of the HUD.
namespace cs {
class GameManager;
class Transform;
}  // namespace cs

namespace cs::content {

void BuildDeliveriesHud(Transform& root, GameManager& gm);

}  // namespace cs::content
