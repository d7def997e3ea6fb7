#pragma once
// The buttons of moving a rack or fridge: move (while one is aimed at), then turn right, turn left,
// put down and put back while it is carried.
namespace cs {
class FurniturePlacement;
class Transform;
class UIManager;
}  // namespace cs

namespace cs::content {

void BuildFurnitureHud(Transform& root, UIManager& ui, FurniturePlacement& placement);

}  // namespace cs::content
